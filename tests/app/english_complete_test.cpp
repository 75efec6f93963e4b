#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "persistence/column_info.h"
#include "core/settings/options.h"
#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/dialogs/form_update_info.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/drop_down_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// What a person sees of one widget tree, keyed by object path and kind of text: captions,
// titles, hints, accessible names, placeholders, tab texts, combo items, menu entries and the
// headers of item views.
using TShownTexts = QMap<QString, QString>;

void CollectShown(QWidget* root, TShownTexts& out) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString p = ControlPath(w) + u'#' + QString::fromLatin1(w->metaObject()->className());
        const auto put = [&](const QString& kind, const QString& text) {
            if (!text.trimmed().isEmpty())
                out.insert(p + u'.' + kind, text);
        };
        if (w->isWindow())
            put(u"title"_s, w->windowTitle());
        put(u"hint"_s, w->toolTip());
        put(u"accessible"_s, w->accessibleName());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            put(u"text"_s, b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            put(u"text"_s, l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            put(u"title"_s, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            put(u"placeholder"_s, e->placeholderText());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                put(u"tab"_s + QString::number(i), t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i)
                put(u"item"_s + QString::number(i), c->itemText(i));
        if (auto* m = qobject_cast<QMenu*>(w)) {
            put(u"title"_s, m->title());
            const QList<QAction*> actions = m->actions();
            for (int i = 0; i < actions.size(); ++i)
                put(u"entry"_s + QString::number(i), actions[i]->text());
        }
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                put(u"column"_s + QString::number(i),
                    h->model()->headerData(i, h->orientation()).toString());
    }
}

// Runs AOpen (which shows a modal dialog and returns when it is closed): each dialog that
// comes up has its texts registered by the walk and recorded as shown, and is then closed, so
// message boxes and dialogs that live only while open are covered too.
int OpenAndClose(const std::function<void()>& AOpen, TShownTexts& AShown) {
    int count = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        AddControlProperties(dlg);
        CollectShown(dlg, AShown);
        ++count;
        dlg->reject();
    });
    closer.start();
    AOpen();
    closer.stop();
    return count;
}

QList<QAction*> LeafEntries(QMenu* AMenu) {
    QList<QAction*> leaves;
    for (QAction* a : AMenu->actions()) {
        if (a->menu())
            leaves += LeafEntries(a->menu());
        else if (!a->isSeparator() && a->isEnabled())
            leaves << a;
    }
    return leaves;
}

// Every frame of the action editor once: an action of each kind, and in each of its halves
// every entry of the half's choice menu (frames are made, and register their texts, when they
// are first shown).
void ShowEveryFrame(TFormOpActionList* AEditor) {
    for (QAction* kind : AEditor->KindMenu()->actions()) {
        if (kind->isSeparator() || kind->menu() || !kind->data().isValid())
            continue;
        kind->trigger();
        QApplication::processEvents();
        for (const char* name : {"dbtnLeftType", "dbtnRightType"}) {
            auto* button = AEditor->findChild<TDropDownButton*>(QLatin1String(name));
            if (!button || !button->isVisible())
                continue;
            button->RebuildMenu();
            const qsizetype count = LeafEntries(button->DropDownMenu()).size();
            for (qsizetype i = 0; i < count; ++i) {
                button->RebuildMenu();
                const QList<QAction*> entries = LeafEntries(button->DropDownMenu());
                if (i < entries.size())
                    entries[i]->trigger();
                QApplication::processEvents();
            }
        }
    }
}

// Names that stay as they are in every language: the product, the languages in their own
// language, the shipped view profiles, unit symbols, and Qt's own (English) accessible names.
bool IsName(const QString& AText) {
    static const QStringList names = [] {
        QStringList n = GetProfileNames();
        n << u"Quillon"_s << u"Deutsch"_s << u"English"_s << u"B"_s << u"KB"_s << u"MB"_s << u"GB"_s
          << u"TB"_s << u"Scroll Left"_s << u"Scroll Right"_s << u"Close Tab"_s;
        return n;
    }();
    return names.contains(AText);
}

// A caption composed at run time ("3 Konflikte", "Bearbeitet:", "Version: 1.0", an accessible
// name made of a label's text without its colon) is never looked up as a whole: it is covered
// when nothing but digits and punctuation is left after taking out every registered text that
// has English, also without its trailing colon or dots ("%s1" stands for any parameter).
bool IsComposedOfTranslated(QString AText, const QStringList& ATranslated) {
    for (const QString& key : ATranslated) {
        if (key.contains(QRegularExpression(u"%s[123]"_s))) {
            QStringList pieces = key.split(QRegularExpression(u"%s[123]"_s));
            for (QString& piece : pieces)
                piece = QRegularExpression::escape(piece);
            AText.remove(QRegularExpression(pieces.join(u".*"_s)));
            continue;
        }
        AText.remove(key);
        QString bare = key;
        while (bare.endsWith(u':') || bare.endsWith(u'.'))
            bare.chop(1);
        if (bare.size() > 1)
            AText.remove(bare);
    }
    return !AText.contains(QRegularExpression(u"\\p{L}"_s));
}

QStringList WithoutEnglish() {
    QStringList translated, missing;
    for (const QString& de : LanguageManager().KnownTexts()) {
        QString en;
        if (LanguageManager().TryGetText(TLanguageType::lngEn, de, en) && !en.isEmpty())
            translated << de;
        else
            missing << de;
    }
    // Longest first, so a text is not taken apart by a shorter one inside it.
    std::sort(translated.begin(), translated.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    missing.removeIf(
        [&](const QString& de) { return IsName(de) || IsComposedOfTranslated(de, translated); });
    missing.sort();
    return missing;
}

void SetLanguage(TdmData& AData, TLanguageType AType) {
    Options().LanguageType = AType;
    AData.ApplyLanguage();
    QApplication::processEvents();
}

// Title case as English desktop programs write window titles: every word capitalised except
// short joining words inside the title.
bool IsTitleCase(const QString& ATitle) {
    static const QStringList small = {u"a"_s,  u"an"_s,  u"and"_s, u"as"_s,  u"at"_s,
                                      u"by"_s, u"for"_s, u"in"_s,  u"of"_s,  u"on"_s,
                                      u"or"_s, u"the"_s, u"to"_s,  u"with"_s};
    const QStringList words = ATitle.split(QRegularExpression(u"[\\s/]+"_s), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i].front().isLower() && (i == 0 || !small.contains(words[i])))
            return false;
    return true;
}

using TOpener = std::pair<const char*, std::function<void()>>;

// What a person sees: the main window with its docked windows as it is, and every dialog as it
// shows when opened. A label the main window has hidden (the faded status hint) is not seen.
TShownTexts OpenEverything(const std::vector<TOpener>& AOpeners, QStringList* ANotOpened) {
    TShownTexts shown;
    // A drop-down button builds its menu afresh each time it opens (which replaces the menus,
    // themselves top-level widgets, so the windows are listed again afterwards).
    QList<QPointer<TDropDownButton>> buttons;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (TDropDownButton* button : top->findChildren<TDropDownButton*>())
                buttons << button;
    for (const QPointer<TDropDownButton>& button : buttons)
        if (button)
            button->RebuildMenu();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            CollectShown(top, shown);
    for (auto it = shown.begin(); it != shown.end();)
        it = it.key().contains(u"lblHint#"_s) ? shown.erase(it) : std::next(it);
    for (const auto& [name, open] : AOpeners)
        if (OpenAndClose(open, shown) == 0 && ANotOpened)
            *ANotOpened << QString::fromLatin1(name);
    return shown;
}

// The whole program with a sample list: every window and every dialog is opened once, and every
// German text it registers (through the walk or at run time) must have an English entry. Then
// English must leave no translatable German text in any window, and German must come back
// exactly as it was.
TEST(EnglishComplete, EveryTextHasEnglishAndTheSwitchIsClean) {
    test::TempTree tree;
    const QStringList paths = {tree.writeFile(u"Urlaub/IMG 0001.jpg"_s, "x"),
                               tree.writeFile(u"Urlaub/IMG 0002.jpg"_s, "x"),
                               tree.writeFile(u"Urlaub/Notizen.txt"_s, "x")};
    // The shipped languages.xml and help files; the other tests of this program keep theirs.
    const QByteArray resourceDir = qgetenv("QUILLON_RESOURCE_DIR");
    const bool hadResourceDir = qEnvironmentVariableIsSet("QUILLON_RESOURCE_DIR");
    qputenv("QUILLON_RESOURCE_DIR", QByteArray(QUILLON_SOURCE_RESOURCE_DIR));
    const auto restore = qScopeGuard([&] {
        if (hadResourceDir)
            qputenv("QUILLON_RESOURCE_DIR", resourceDir);
        else
            qunsetenv("QUILLON_RESOURCE_DIR");
    });
    Options().LanguageType = TLanguageType::lngDe;
    Options().UpdateInterval = TUpdateInterval::upiNever;
    PrepareProgramData();
    TAppWindows windows;
    windows.Create({});
    TdmData data(windows);
    QStringList reports;
    data.OnReport = [&reports](const QString& t) {
        reports << t;
    };
    data.DataModuleCreate();
    TFormMain* main = windows.Main.get();
    main->show();
    Planner().BookAddItems(paths, true);
    ASSERT_TRUE(WaitUntilSettled(30000));

    // The help the program opens (F1, "Hilfe...") exists in both languages.
    for (TLanguageType lang : {TLanguageType::lngDe, TLanguageType::lngEn})
        EXPECT_TRUE(QFileInfo::exists(HelpFileName(lang))) << qPrintable(HelpFileName(lang));
    EXPECT_EQ(data.HelpFile(), HelpFileName(TLanguageType::lngDe));

    const std::vector<TOpener> openers = {
        {"task",
         [] {
             ShowTaskDialog(TDisplayMode::dpmRename);
         }},
        {"conflicts",
         [] {
             WindowHooks().ShowConflictsDialog();
         }},
        {"quick rename",
         [] {
             WindowHooks().ShowQuickRename(0);
         }},
        {"sort settings",
         [] {
             WindowHooks().ShowSortSettings();
         }},
        {"column settings",
         [] {
             WindowHooks().ShowColumnSettings();
         }},
        {"profile save",
         [] {
             WindowHooks().ShowViewProfilesSave();
         }},
        {"profile rename",
         [] {
             if (TFormViewProfilesRename* r = TFormViewProfilesRename::Instance())
                 (void)r->Execute(u"Fotos"_s);
         }},
        {"list editor",
         [] {
             WindowHooks().ShowListEditor();
         }},
        {"list load",
         [] {
             (void)WindowHooks().ShowActionListLoad();
         }},
        {"list save",
         [] {
             (void)WindowHooks().ShowActionListSave(u"Fotos"_s, u"Datum"_s);
         }},
        {"action rename",
         [] {
             (void)WindowHooks().ShowActionRename(u"Ersetzen"_s);
         }},
        {"options",
         [] {
             WindowHooks().ShowOptions();
         }},
        {"update", [] {
             if (TFormUpdateInfo* u = TFormUpdateInfo::Instance()) {
                 u->UpdateContent(u"9.9"_s, {u"Neu"_s});
                 u->Execute();
             }
         }}};
    ASSERT_NE(windows.OpActionList, nullptr);
    TShownTexts ignored;
    OpenAndClose([&] { ShowEveryFrame(windows.OpActionList); }, ignored);
    ASSERT_TRUE(WaitUntilSettled(30000));

    QStringList notOpened;
    const TShownTexts german = OpenEverything(openers, &notOpened);
    EXPECT_TRUE(notOpened.isEmpty())
        << "no dialog came up: " << qPrintable(notOpened.join(u", "_s));
    AddControlProperties();

    const QStringList missing = WithoutEnglish();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without English:\n"
                                   << qPrintable(missing.join(u'\n'));

    SetLanguage(data, TLanguageType::lngEn);
    EXPECT_EQ(data.HelpFile(), HelpFileName(TLanguageType::lngEn));
    const TShownTexts english = OpenEverything(openers, nullptr);
    QStringList leftGerman;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        QString en;
        if (!IsName(it.value()) &&
            LanguageManager().TryGetText(TLanguageType::lngEn, it.value(), en) && !en.isEmpty() &&
            en != it.value())
            leftGerman << it.key() + u": "_s + it.value();
    }
    QStringList notTitleCase;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (it.key().endsWith(u".title"_s) && !it.key().contains(u"#QMenu"_s) &&
            !IsTitleCase(it.value()))
            notTitleCase << it.key() + u": "_s + it.value();
    EXPECT_TRUE(notTitleCase.isEmpty()) << "window titles not in title case:\n"
                                        << qPrintable(notTitleCase.join(u'\n'));
    EXPECT_TRUE(leftGerman.isEmpty()) << "German in English mode:\n"
                                      << qPrintable(leftGerman.join(u'\n'));

    SetLanguage(data, TLanguageType::lngDe);
    const TShownTexts back = OpenEverything(openers, nullptr);
    QStringList notRestored;
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        if (back.value(it.key()) != it.value())
            notRestored << it.key() + u": "_s + it.value() + u" -> "_s + back.value(it.key());
    EXPECT_TRUE(notRestored.isEmpty()) << "not restored:\n" << qPrintable(notRestored.join(u'\n'));
    EXPECT_TRUE(reports.isEmpty()) << qPrintable(reports.join(u'\n'));
    main->close();
}

} // namespace
} // namespace quillon
