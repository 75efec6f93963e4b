#include "core/operations/name_list_editor.h"
#include "persistence/default_values_file.h"
#include "persistence/persistence_files.h"
#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/actions/op_frame.h"
#include "ui/dialogs/form_list_editor.h"
#include "ui/dialogs/list_editor_file.h"
#include "ui/dialogs/list_editor_models.h"
#include "ui/main/window_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {
namespace {

using PT = TOperationPartType;

class ListEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LanguageManager().Load(GetProgramFolder() + u"languages.xml"_s));
        ASSERT_TRUE(Dir.isValid());
        Editor.OnMessage = [this](const QString& text) {
            Messages << text;
        };
    }
    void TearDown() override { ApplyLanguage(TLanguageType::lngDe); }

    // The two columns as the view shows them, row by row.
    QStringList Column(int AColumn) const {
        QStringList texts;
        const TListEditorLinesModel* m = Editor.LinesModel();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, AColumn).data().toString();
        return texts;
    }
    bool Silver(int ARow, int AColumn) const {
        return Editor.LinesModel()->index(ARow, AColumn).data(Qt::ForegroundRole).value<QColor>() ==
               QColor(192, 192, 192);
    }
    QString WriteFile(const QString& AName, const QByteArray& ABytes) {
        const QString path = Dir.filePath(AName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABytes);
        return path;
    }
    void ChooseAction(const QString& AMenuName) {
        auto* action = Editor.ActionMenu()->findChild<QAction*>(AMenuName);
        ASSERT_NE(action, nullptr) << AMenuName.toStdString();
        action->trigger();
    }
    template <typename T> T* Child(const QString& AName) {
        T* w = Editor.findChild<T*>(AName);
        EXPECT_NE(w, nullptr) << AName.toStdString();
        return w;
    }

    QTemporaryDir Dir;
    TFormListEditor Editor;
    QStringList Messages;
};

// Typing into the shown frame changes the result at once; each action keeps its own values
// when the selection moves between actions; unchecking, deleting and reordering all follow.
TEST_F(ListEditor, ActionsChangeThePreviewLines) {
    Editor.SetSourceLines({u"a_1"_s, u""_s, u"b_2"_s});
    ChooseAction(u"miAddRemoveOcs"_s);
    ASSERT_NE(Editor.ShownFrame(), nullptr);
    auto* text = Editor.ShownFrame()->findChild<QLineEdit*>(u"edtText"_s);
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(text, u"_"_s);
    EXPECT_EQ(Column(1), (QStringList{u"a1"_s, u""_s, u"b2"_s}));

    ChooseAction(u"miAddChangeLineCount"_s);
    EXPECT_EQ(Editor.SelectedIndex(), 1);
    EXPECT_EQ(Column(1), (QStringList{u"a1"_s, u"gelöschte Zeile"_s, u"b2"_s}));
    EXPECT_TRUE(Silver(1, 1));
    EXPECT_FALSE(Silver(0, 1));

    // Back to the first action: its frame shows what was typed, the line count frame's values
    // did not leak into it.
    Editor.SelectAction(0);
    EXPECT_EQ(Editor.ShownFrame()->findChild<QLineEdit*>(u"edtText"_s)->text(), u"_"_s);
    EXPECT_EQ(Editor.List().FEdSerInfoList[1]->FFrame->FOpPartType, PT::optChangeLineCount);

    // Unchecking the removal from the keyboard (Space on the selected row).
    auto* actions = Child<QTableView>(u"lvActions"_s);
    QTest::keyClick(actions, Qt::Key_Space);
    EXPECT_FALSE(Editor.List().FEdSerInfoList[0]->FChecked);
    EXPECT_EQ(Column(1), (QStringList{u"a_1"_s, u"gelöschte Zeile"_s, u"b_2"_s}));

    // Moving the line count action up and deleting it.
    Editor.SelectAction(1);
    Editor.MoveAction(true);
    EXPECT_EQ(Editor.SelectedIndex(), 0);
    EXPECT_EQ(Editor.List().FEdSerInfoList[0]->FCaption, u"Zeilenanzahl ändern"_s);
    EXPECT_FALSE(Child<QToolButton>(u"btnMoveUp"_s)->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(u"btnMoveDown"_s)->isEnabled());
    Editor.DeleteAction();
    EXPECT_EQ(Editor.List().FEdSerInfoList.size(), 1u);
    EXPECT_EQ(Column(1), (QStringList{u"a_1"_s, u""_s, u"b_2"_s}));
    Editor.DeleteAction();
    EXPECT_EQ(Editor.ShownFrame(), nullptr);
    EXPECT_FALSE(Child<QWidget>(u"pnlParams"_s)->isVisibleTo(&Editor));
    EXPECT_FALSE(Child<QToolButton>(u"btnClearList"_s)->isEnabled());
}

// Doubling every 2nd line: the inserted copies show as markers in the source column and take
// part in later removals; deleting a source row regenerates the markers; Delete on a marker row
// removes only the marker, which the update puts back.
TEST_F(ListEditor, MarkersAndRemovingSourceRows) {
    Editor.SetSourceLines({u"a_"_s, u"b_"_s, u"c_"_s});
    ChooseAction(u"miAddChangeLineCount"_s);
    Editor.ShownFrame()->findChild<QRadioButton*>(u"rbDoubleXth"_s)->click();
    Editor.ShownFrame()->findChild<QSpinBox*>(u"seDoubleStep"_s)->setValue(2);
    EXPECT_EQ(Column(0), (QStringList{u"a_"_s, u"b_"_s, u"eingefügte Zeile"_s, u"c_"_s}));
    EXPECT_EQ(Column(1), (QStringList{u"a_"_s, u"b_"_s, u"b_"_s, u"c_"_s}));
    EXPECT_TRUE(Silver(2, 0));
    EXPECT_FALSE(Silver(2, 1));

    ChooseAction(u"miAddRemoveOcs"_s);
    QTest::keyClicks(Editor.ShownFrame()->findChild<QLineEdit*>(u"edtText"_s), u"_"_s);
    EXPECT_EQ(Column(1), (QStringList{u"a"_s, u"b"_s, u"b"_s, u"c"_s}));

    auto* lines = Child<QTableView>(u"lvLines"_s);
    const auto selectRow = [&](int row) {
        lines->selectionModel()->select(lines->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    };
    selectRow(2); // the marker row
    QTest::keyClick(lines, Qt::Key_Delete);
    EXPECT_EQ(Column(0), (QStringList{u"a_"_s, u"b_"_s, u"eingefügte Zeile"_s, u"c_"_s}));
    selectRow(0);
    QTest::keyClick(lines, Qt::Key_Delete);
    EXPECT_EQ(Column(0), (QStringList{u"b_"_s, u"c_"_s, u"eingefügte Zeile"_s}));
    EXPECT_EQ(Column(1), (QStringList{u"b"_s, u"c"_s, u"c"_s}));

    // What is copied (and saved) leaves out deleted lines only.
    Editor.SelectAction(0);
    Editor.ShownFrame()->findChild<QRadioButton*>(u"rbRemoveEmpty"_s)->click();
    QGuiApplication::clipboard()->setText(u"x\ty\r\n\r\n a:b \n"_s);
    Child<QAbstractButton>(u"btnPaste"_s)->click();
    EXPECT_EQ(Column(0), (QStringList{u"x{TAB}y"_s, u""_s, u"a-b"_s}));
    Editor.CopyLines();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"x{TAB}y\na-b"_s);
}

// Saving writes the result without deleted lines in the chosen encoding; opening the saved file
// in the same encoding gives those lines back. The last file is remembered.
TEST_F(ListEditor, SaveAndOpenRoundTrip) {
    const std::pair<TListEncoding, QByteArray> cases[] = {
        {TListEncoding::lenUtf8, "\xC3\xA4pfel\nbirne\n"_ba},
        {TListEncoding::lenUtf16LE, {}},
        {TListEncoding::lenUtf16BE, {}},
        {TListEncoding::lenLatin1, "\xE4pfel\nbirne\n"_ba},
    };
    Editor.SetSourceLines({u"äpfel"_s, u""_s, u" "_s, u"birne"_s});
    ChooseAction(u"miAddChangeLineCount"_s); // removes empty lines by default
    for (const auto& [encoding, bytes] : cases) {
        SCOPED_TRACE(EnumToName(encoding).toStdString());
        const QString file = Dir.filePath(EnumToName(encoding) + u".txt"_s);
        ASSERT_TRUE(Editor.SaveFile(file, encoding));
        EXPECT_EQ(Settings().LastListEditorPath, file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        if (!bytes.isEmpty()) {
            EXPECT_EQ(written, bytes) << written.toHex().toStdString();
        }

        TFormListEditor other;
        other.OnMessage = [this](const QString& text) {
            Messages << text;
        };
        ASSERT_TRUE(other.LoadFile(file, encoding));
        EXPECT_EQ(other.List().FOrigStrings, (QStringList{u"äpfel"_s, u"birne"_s}));
    }
    // Blank lines of a file are lines of the list.
    const QString blanks = WriteFile(u"blanks.txt"_s, "a\r\n\r\nb"_ba);
    ASSERT_TRUE(Editor.LoadFile(blanks, TListEncoding::lenUtf8));
    EXPECT_EQ(Editor.List().FOrigStrings, (QStringList{u"a"_s, u""_s, u"b"_s}));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    // The dialogs' choices reach the commands.
    Editor.ChooseSaveFile = [&](QString& file, TListEncoding& encoding) {
        file = Dir.filePath(u"chosen.txt"_s);
        encoding = TListEncoding::lenUtf8;
        return true;
    };
    Child<QAbstractButton>(u"btnSaveAs"_s)->click();
    QFile chosen(Dir.filePath(u"chosen.txt"_s));
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    EXPECT_EQ(chosen.readAll(), "a\nb\n"_ba);
}

// A file that cannot be read is said so, and the lines shown stay as they were.
TEST_F(ListEditor, UnreadableFileGivesAMessageAndKeepsTheLines) {
    Editor.SetSourceLines({u"keep"_s});
    QFile big(Dir.filePath(u"big.txt"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(NameListMaxBytes + 1));
    big.close();
    const QString cases[] = {
        Dir.filePath(u"missing.txt"_s),
        Dir.path(), // a folder
        big.fileName(),
        WriteFile(u"binary.txt"_s, QByteArray("ab\0\0cd\n", 7)),
    };
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        Messages.clear();
        EXPECT_FALSE(Editor.LoadFile(file, TListEncoding::lenUtf8));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.first().contains(QFileInfo(file).fileName()));
        EXPECT_EQ(Column(0), QStringList{u"keep"_s});
    }
    // An unwritable target is said so too.
    Messages.clear();
    EXPECT_FALSE(Editor.SaveFile(Dir.filePath(u"no/such/folder/x.txt"_s), TListEncoding::lenUtf8));
    EXPECT_EQ(Messages.size(), 1);
}

// Stored defaults: the save button writes "DefaultLEValues.dat"; a new action starts from it;
// the reset button brings it back and its right-click form the designer defaults.
TEST_F(ListEditor, DefaultsOfTheShownAction) {
    ChooseAction(u"miAddChangeLineCount"_s);
    Editor.ShownFrame()->findChild<QRadioButton*>(u"rbRemoveXth"_s)->click();
    Editor.ShownFrame()->findChild<QSpinBox*>(u"seRemoveStep"_s)->setValue(3);
    Child<QAbstractButton>(u"btnSaveFrame"_s)->click();
    TDefaultSerValues stored;
    ASSERT_TRUE(LoadDefaultSerValues(stored, GetListEditorDefaultValuesFileName()));
    const auto* record =
        SerDataAs<TLineChangeData>(stored.GetStoredDefault(PT::optChangeLineCount));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FLineChange, TLineChangeType::lctRemoveXth);
    EXPECT_EQ(record->FStep, 3);

    ChooseAction(u"miAddChangeLineCount"_s);
    auto* step = Editor.ShownFrame()->findChild<QSpinBox*>(u"seRemoveStep"_s);
    EXPECT_EQ(step->value(), 3);
    step->setValue(5);
    Editor.ResetFrame(false);
    EXPECT_EQ(step->value(), 3);
    Editor.ResetFrame(true);
    EXPECT_TRUE(Editor.ShownFrame()->findChild<QRadioButton*>(u"rbRemoveEmpty"_s)->isChecked());
    EXPECT_EQ(
        SerDataAs<TLineChangeData>(Editor.List().FEdSerInfoList[1]->FFrame.get())->FLineChange,
        TLineChangeType::lctRemoveEmpty);
    QFile::remove(GetListEditorDefaultValuesFileName());
}

// Opening through the hook: the window starts without lines or parameter panel; closing
// removes the actions and keeps the size. Tab reaches every control, each with a name, in
// German and in English.
TEST_F(ListEditor, OpeningClosingAndKeyboard) {
    Editor.SetSourceLines({u"old"_s});
    int shown = 0;
    Editor.OnShowModal = [&] {
        ++shown;
        Editor.show();
        EXPECT_TRUE(Editor.List().FOrigStrings.isEmpty());
        EXPECT_FALSE(Child<QWidget>(u"pnlParams"_s)->isVisible());
        ChooseAction(u"miAddRemoveOcs"_s);
        EXPECT_TRUE(Child<QWidget>(u"pnlParams"_s)->isVisible());
        Editor.SetSourceLines({u"x"_s});
        Editor.resize(900, 700);
        Editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));

        for (TLanguageType language : {TLanguageType::lngDe, TLanguageType::lngEn}) {
            ApplyLanguage(language);
            Child<QWidget>(u"btnOpen"_s)->setFocus();
            QStringList names;
            for (int i = 0; i < 30; ++i) {
                QWidget* w = QApplication::focusWidget();
                ASSERT_NE(w, nullptr);
                QString name = w->objectName();
                if (name.isEmpty() && w->parentWidget()) // a spin box's text box
                    name = w->parentWidget()->objectName();
                if (names.contains(name))
                    break;
                names << name;
                const QString accessible = w->accessibleName().isEmpty() && w->parentWidget()
                                               ? w->parentWidget()->accessibleName()
                                               : w->accessibleName();
                EXPECT_FALSE(accessible.isEmpty()) << name.toStdString();
                QTest::keyClick(w, Qt::Key_Tab);
            }
            EXPECT_EQ(names, (QStringList{u"btnOpen"_s, u"btnPaste"_s, u"btnSaveAs"_s, u"btnCopy"_s,
                                          u"lvLines"_s, u"lvActions"_s, u"btnAddAction"_s,
                                          u"btnDeleteAction"_s, u"btnClearList"_s,
                                          u"btnResetFrame"_s, u"btnSaveFrame"_s, u"edtText"_s,
                                          u"chkCaseSensitive"_s, u"dbtnOcrMode"_s, u"speOcrIndex"_s,
                                          u"dbtnOcrSide"_s, u"btnClose"_s}))
                << names.join(u' ').toStdString();
        }
        // English: the window's texts are the language file's, not the German ones.
        EXPECT_EQ(Editor.windowTitle(), LanguageManager().Translate(u"Namenslisten-Editor"_s));
        EXPECT_NE(Editor.windowTitle(), u"Namenslisten-Editor"_s);
        EXPECT_EQ(Child<QAbstractButton>(u"btnOpen"_s)->text(),
                  LanguageManager().Translate(u"Datei öffnen..."_s));
        EXPECT_NE(Child<QAbstractButton>(u"btnOpen"_s)->text(), u"Datei öffnen..."_s);
        Editor.reject();
    };
    ShowListEditor();
    EXPECT_EQ(shown, 1);
    for (const QString& text : TFormListEditor::AllTexts()) {
        QString english;
        EXPECT_TRUE(LanguageManager().TryGetText(TLanguageType::lngEn, text, english))
            << text.toStdString();
    }
    EXPECT_TRUE(Editor.List().FEdSerInfoList.empty());
    EXPECT_EQ(Settings().ListEditor.Width, 900);
}

} // namespace
} // namespace quillon::test
