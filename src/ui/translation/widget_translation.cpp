/*
 * Walks widget trees and gives each translatable text a dotted control path and a setter. Three
 * passes run over that walk: one records the shown text by path, one registers texts with the
 * language manager, and one writes translations back. TWalker keeps a visited set, so a menu
 * reached both from its button and through the child list is walked once. Paths must be the same
 * in the recording pass and the update pass, because the update finds the German original only by
 * path.
 */
#include "ui/translation/widget_translation.h"

#include "persistence/persistence_files.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace quillon {

namespace {

// One translatable text: where it lives, what it shows, how to change it.
struct TPlace {
    QString Path;
    QString Text;
    std::function<void(const QString&)> Set;
};

using TVisit = std::function<void(const TPlace&)>;

// A name for every object: unnamed ones by class and their place among the siblings, so that
// two unnamed labels of one panel never share a path.
QString NameOf(const QObject* o) {
    // A named object uses its name as it is, so two siblings with the same name share one path and
    // one recorded text.
    if (!o->objectName().isEmpty())
        return o->objectName();
    // An unnamed object is numbered among the earlier unnamed siblings of exactly its class.
    // Example: children named label, unnamed label, unnamed button, unnamed label give
    // "#QPushButton0" and "#QLabel1". Inserting an unnamed label earlier shifts every later
    // label's path.
    const QObject* parent = o->parent();
    int index = 0;
    if (parent)
        for (const QObject* sibling : parent->children()) {
            if (sibling == o)
                break;
            if (sibling->objectName().isEmpty() && sibling->metaObject() == o->metaObject())
                ++index;
        }
    return QLatin1Char('#') + QLatin1String(o->metaObject()->className()) + QString::number(index);
}

// An empty parent yields the bare name, so no leading dot appears.
QString Join(const QString& parent, const QString& name) {
    return parent.isEmpty() ? name : parent + QLatin1Char('.') + name;
}

// Calls FVisit once per text place it finds, depth first from the given widget.
class TWalker {
public:
    explicit TWalker(TVisit visit) : FVisit(std::move(visit)) {}

    void WalkWidget(QWidget* w, const QString& path) {
        if (FSeen.contains(w))
            return;
        FSeen.insert(w);
        // A menu's texts are its actions' texts, so none of the caption, hint or description paths
        // below are produced for it.
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            WalkMenu(menu, path);
            return;
        }
        if (w->isWindow())
            Visit(path + QStringLiteral(".Caption"), w->windowTitle(),
                  [w](const QString& t) { w->setWindowTitle(t); });
        // Only the first matching kind contributes a caption. A widget that is both a window and a
        // button gets two visits under the same ".Caption" path.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            Visit(path + QStringLiteral(".Caption"), b->text(),
                  [b](const QString& t) { b->setText(t); });
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            Visit(path + QStringLiteral(".Caption"), l->text(),
                  [l](const QString& t) { l->setText(t); });
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            Visit(path + QStringLiteral(".Caption"), g->title(),
                  [g](const QString& t) { g->setTitle(t); });
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            Visit(path + QStringLiteral(".TextHint"), e->placeholderText(),
                  [e](const QString& t) { e->setPlaceholderText(t); });
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The setter checks the count again, so it does nothing if the combo box has fewer
            // items by the time it runs.
            for (int i = 0; i < c->count(); ++i)
                Visit(path + QStringLiteral(".Items") + QString::number(i), c->itemText(i),
                      [c, i](const QString& t) {
                          if (i < c->count())
                              c->setItemText(i, t);
                      });
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // Headers are found only when the view's model is a QStandardItemModel; other models'
            // headers are skipped.
            if (auto* m = qobject_cast<QStandardItemModel*>(v->model()))
                for (int i = 0; i < m->columnCount(); ++i)
                    Visit(path + QStringLiteral(".Columns") + QString::number(i),
                          m->headerData(i, Qt::Horizontal).toString(),
                          [m, i](const QString& t) { m->setHeaderData(i, Qt::Horizontal, t); });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // The tab's path uses its page's name, and the setter looks up the page's current
            // index. A moved tab therefore still gets its own text, and a removed page (index -1)
            // is left alone.
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget* page = tabs->widget(i);
                const QString pagePath = Join(path, NameOf(page));
                Visit(pagePath + QStringLiteral(".Caption"), tabs->tabText(i),
                      [tabs, page](const QString& t) {
                          const int at = tabs->indexOf(page);
                          if (at >= 0)
                              tabs->setTabText(at, t);
                      });
                Visit(pagePath + QStringLiteral(".Hint"), tabs->tabToolTip(i),
                      [tabs, page](const QString& t) {
                          const int at = tabs->indexOf(page);
                          if (at >= 0) {
                              // The tab's tool tip is also used as its accessible tab name.
                              tabs->setTabToolTip(at, t);
                              tabs->tabBar()->setAccessibleTabName(at, t);
                          }
                      });
            }
        }
        // Every widget also yields ".Hint" and ".Description" places, even with empty text; the
        // passes filter empty texts themselves.
        Visit(path + QStringLiteral(".Hint"), w->toolTip(),
              [w](const QString& t) { w->setToolTip(t); });
        Visit(path + QStringLiteral(".Description"), w->accessibleName(),
              [w](const QString& t) { w->setAccessibleName(t); });
        // A button's menu is walked under the button's path. FSeen stops a second walk if the menu
        // is also among the button's children.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            if (QMenu* menu = ButtonMenu(b))
                WalkWidget(menu, Join(path, NameOf(menu)));
        for (QObject* child : w->children()) {
            auto* cw = qobject_cast<QWidget*>(child);
            if (!cw)
                continue;
            // Other windows are walked from their own root; menus belong to their owner.
            if (cw->isWindow() && !qobject_cast<QMenu*>(cw))
                continue;
            WalkWidget(cw, Join(path, NameOf(cw)));
        }
    }

    // Separators are skipped but still count in i, so unnamed actions are numbered by their
    // position among all actions. Example: Open, separator, Close become "#Item0" and "#Item2".
    void WalkMenu(QMenu* menu, const QString& path) {
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            QAction* a = actions[i];
            if (a->isSeparator())
                continue;
            const QString name = a->objectName().isEmpty()
                                     ? QStringLiteral("#Item") + QString::number(i)
                                     : a->objectName();
            const QString itemPath = Join(path, name);
            Visit(itemPath + QStringLiteral(".Caption"), a->text(),
                  [a](const QString& t) { a->setText(t); });
            // A sub-menu continues under its action's path; FSeen ends cycles between menus.
            if (QMenu* sub = a->menu()) {
                if (!FSeen.contains(sub)) {
                    FSeen.insert(sub);
                    WalkMenu(sub, itemPath);
                }
            }
        }
    }

private:
    static QMenu* ButtonMenu(QAbstractButton* b);

    void Visit(const QString& path, const QString& text, std::function<void(const QString&)> set) {
        FVisit({path, text, std::move(set)});
    }

    TVisit FVisit;
    QSet<QObject*> FSeen;
};

QMenu* TWalker::ButtonMenu(QAbstractButton* b) {
    if (auto* p = qobject_cast<QPushButton*>(b))
        return p->menu();
    if (auto* t = qobject_cast<QToolButton*>(b))
        return t->menu();
    return nullptr;
}

// With a root, paths start at ControlPath(root), so walking a subtree keys its texts exactly as a
// walk of every window would.
void WalkAll(QWidget* root, const TVisit& visit) {
    TWalker walker(visit);
    if (root) {
        walker.WalkWidget(root, ControlPath(root));
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A menu or a window inside another window is reached through its owner.
        if (qobject_cast<QMenu*>(w) && w->parentWidget())
            continue;
        walker.WalkWidget(w, ControlPath(w));
    }
}

} // namespace

// Climbs parents and prepends each name. It stops after the first window that is not a menu, so a
// menu's path runs on to its owning window. Example: "btnStart" directly in a window named
// "FormOperations" gives "FormOperations.btnStart".
QString ControlPath(const QObject* AObject) {
    QString path;
    for (const QObject* o = AObject; o; o = o->parent()) {
        path = path.isEmpty() ? NameOf(o) : NameOf(o) + QLatin1Char('.') + path;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow() &&
            !qobject_cast<const QMenu*>(o))
            break;
    }
    return path;
}

// Records whatever each control shows now under its path, so this pass has to run while the
// controls still show their original texts.
void ReadControlNames(QWidget* ARoot) {
    TLanguageManager& lm = LanguageManager();
    WalkAll(ARoot, [&lm](const TPlace& p) {
        if (!p.Text.isEmpty())
            lm.RecordControlText(p.Path, p.Text);
    });
}

// section(-2, -2) takes the control's own name from a path such as "Form.btnStart.Caption", giving
// "btnStart". Texts equal to that name are not registered.
void AddControlProperties(QWidget* ARoot) {
    TLanguageManager& lm = LanguageManager();
    WalkAll(ARoot, [&lm](const TPlace& p) {
        const QString name = p.Path.section(QLatin1Char('.'), -2, -2);
        if (!p.Text.isEmpty() && p.Text != name)
            lm.Add(p.Text);
    });
}

// The setter runs only when a recorded original exists, it has a German entry, the current
// language has a text, and that text differs from what is shown. The German lookup only checks
// that the entry exists; its result in text is overwritten by the second lookup.
void UpdateControlProperties(QWidget* ARoot) {
    TLanguageManager& lm = LanguageManager();
    WalkAll(ARoot, [&lm](const TPlace& p) {
        QString german, text;
        if (lm.TryGetControlText(p.Path, german) &&
            lm.TryGetText(TLanguageType::lngDe, german, text) &&
            lm.TryGetText(lm.Language(), german, text) && text != p.Text)
            p.Set(text);
    });
}

// The language is set before the controls are updated and the windows are called back, so both see
// the new language.
void ApplyLanguage(TLanguageType AType) {
    LanguageManager().SetLanguage(AType);
    UpdateControlProperties();
    // No QEvent::LanguageChange: Qt's own widgets answer it with Qt's texts (a button box
    // would put "Cancel" back over a translated caption). Windows implement ILanguageAware.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Each window and its widgets are called once. The window() check skips widgets of nested
        // windows, because those windows appear in topLevelWidgets themselves.
        if (auto* aware = dynamic_cast<ILanguageAware*>(top))
            aware->AfterLanguageChanged();
        for (QWidget* w : top->findChildren<QWidget*>())
            if (auto* aware = dynamic_cast<ILanguageAware*>(w))
                if (w->window() == top)
                    aware->AfterLanguageChanged();
    }
}

// Every language other than German uses "help-en.html", placed in the folder named after the
// language.
QString HelpFileName(TLanguageType AType) {
    const QString lang = TLanguageManager::GetLanguageTypeName(AType);
    return GetProgramFolder() + QStringLiteral("Languages/") + lang + QStringLiteral("/help-") +
           (AType == TLanguageType::lngDe ? QStringLiteral("de") : QStringLiteral("en")) +
           QStringLiteral(".html");
}

} // namespace quillon
