/*
 * Loads and saves the window and session settings as "Settings.xml", including the five values of
 * a sort settings object that defaults to the global criteria's. Two tables list the windows with
 * a stored size and the column-width lists, and Load and Save walk both in the same order with the
 * same section names. Load reads into a copy of the settings and into local copies of the sort
 * values, and commits both only when every read succeeded. The sort values go into the live object
 * under its lock. Save writes from one copy of the live sort settings.
 */
#include "core/settings/settings.h"

#include "core/ordering/criteria.h"
#include "core/ordering/sort_kind.h"
#include "core/settings/config_xml.h"
#include "core/settings/data_folder.h"

#include <QMutexLocker>

namespace quillon {

namespace {

// The windows with a stored size, in file order.
struct TSizedWindow {
    const char* Section;
    TWindowSize TSettings::*Member;
};
// Each entry pairs a section name with the member holding that window's size; the loops reach the
// member through `s.*Member` or `this->*Member`.
constexpr TSizedWindow SizedWindows[] = {
    {"ConflictWindow", &TSettings::ConflictWindow},
    {"RenameWindow", &TSettings::RenameWindow},
    {"ActionListLoadWindow", &TSettings::ActionListLoadWindow},
    {"ListEditor", &TSettings::ListEditor},
    {"UpdateInfoWindow", &TSettings::UpdateInfoWindow},
};

struct TColumnList {
    const char* Prefix;
    // The prefix plus a column index gives the section name, for example "LvMove_Col2".
    QList<int> TSettings::*Member;
};
constexpr TColumnList ColumnLists[] = {
    {"LvConflict_Col", &TSettings::LvConflictColumns},
    {"LvRename_Col", &TSettings::LvRenameColumns},
    {"LvMove_Col", &TSettings::LvMoveColumns},
};

// Sections beyond this are not column sections of ours.
constexpr int MaxColumns = 64;

// Turns the ASCII section and element names below into QString.
QString L(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

TSettings::TSettings() = default;

QString TSettings::FileName() {
    return GetDataFolder() + QStringLiteral("Settings.xml");
}

TConfigLoadResult TSettings::Load() {
    return Load(FileName(), Criteria().Sort());
}

TConfigLoadResult TSettings::Load(const QString& fileName) {
    return Load(fileName, Criteria().Sort());
}

TConfigLoadResult TSettings::Load(const QString& fileName, TSortSettings& liveSort) {
    TConfigLoadResult result;
    TConfigDocument doc;
    doc.Read(fileName, result);
    if (!result.Ok())
        return result;
    // A missing file is no error. The flags send the main window to the screen centre with no
    // stored bounds, and every other value stays unchanged.
    if (!result.FileFound) {
        CenterMainWindow = true;
        MainWindowBoundsApplied = false;
        return result;
    }
    // Read into copies so that a faulty file changes nothing.
    TSettings s = *this;
    // The snapshot supplies the current sort values as defaults for any element absent from the
    // file.
    TSortSettings sort = liveSort.Copy();
    TConfigReader r(doc, result);
    // Once a file is found, the window is never centred; it gets the stored bounds or is placed by
    // the window system.
    s.CenterMainWindow = false;
    s.MainWindowBoundsApplied = false;

    const QString main = L("MainWindow");
    // The raw text is kept because it, and not the parsed enum, decides below whether the bounds
    // are read.
    const QString stateText = doc.Value(main, L("WindowState")).value_or(QString());
    r.ReadEnum(main, L("WindowState"), s.MainWindow.WindowState);
    // A stored minimized state is turned into normal, so the window does not start minimized.
    if (s.MainWindow.WindowState == TWindowState::wsMinimized)
        s.MainWindow.WindowState = TWindowState::wsNormal;
    // For a maximized window the four bounds keep their current values and MainWindowBoundsApplied
    // stays false.
    if (stateText != QLatin1String("wsMaximized")) {
        r.ReadInt(main, L("Left"), s.MainWindow.Left);
        r.ReadInt(main, L("Top"), s.MainWindow.Top);
        r.ReadInt(main, L("Width"), s.MainWindow.Width);
        r.ReadInt(main, L("Height"), s.MainWindow.Height);
        // This is true whenever the MainWindow section exists, even if some of the four values are
        // absent.
        s.MainWindowBoundsApplied = doc.HasSection(main);
    }
    for (const TSizedWindow& w : SizedWindows) {
        r.ReadInt(L(w.Section), L("Width"), (s.*w.Member).Width);
        r.ReadInt(L(w.Section), L("Height"), (s.*w.Member).Height);
    }

    const QString sortSection = L("SortSettings");
    TSortKind kind = sort.Kind();
    TSortDirection direction = sort.Direction();
    bool subDirs = sort.SubDirsSeparately();
    bool numbers = sort.NumbersByValue();
    bool zeros = sort.IgnoreLeadingZeros();
    r.ReadEnum(sortSection, L("Kind"), kind);
    r.ReadEnum(sortSection, L("Direction"), direction);
    r.ReadBool(sortSection, L("SubDirsSeparately"), subDirs);
    r.ReadBool(sortSection, L("NumbersByValue"), numbers);
    r.ReadBool(sortSection, L("IgnoreLeadingZeros"), zeros);

    for (const TColumnList& c : ColumnLists) {
        QList<int>& widths = s.*c.Member;
        for (int i = 0; i < MaxColumns; ++i) {
            const QString section = L(c.Prefix) + QString::number(i);
            // A gap stops reading only past the list's current length. With 2 widths and sections
            // 0 and 3 in the file: i=0 is read, i=1 is absent but 1<2 so the loop continues, i=2
            // is absent and 2>=2 so it breaks, and section 3 is never read. With an empty list and
            // sections 0 to 2, the list grows to 3.
            if (!doc.HasSection(section)) {
                if (i >= widths.size())
                    break;
                continue;
            }
            // New entries are filled with 0, which means "not stored".
            if (i >= widths.size())
                widths.resize(i + 1);
            r.ReadInt(section, L("Width"), widths[i]);
        }
    }
    r.ReadInt(L("DetailsMenuWidth"), L("Width"), s.DetailsMenuWidth);

    const QString history = L("History");
    r.ReadString(history, L("LastPath"), s.LastPath);
    r.ReadInt(history, L("LastUpdateCheck"), s.LastUpdateCheck);
    r.ReadString(history, L("LastReportedVersion"), s.LastReportedVersion);
    r.ReadSet(history, L("AclLoadTypes"), s.AclLoadTypes);
    r.ReadBool(history, L("AclSettingsExpanded"), s.AclSettingsExpanded);
    r.ReadSet(history, L("DisplayFilterTypes"), s.DisplayFilterTypes);
    r.ReadString(history, L("LastFileListPath"), s.LastFileListPath);
    r.ReadString(history, L("LastListEditorPath"), s.LastListEditorPath);

    // Any failed read discards both the settings copy and the sort values, so neither this object
    // nor the live sort settings change.
    if (!result.Ok())
        return result;
    *this = s;
    // The lock covers only the five setters; the settings were already assigned above.
    QMutexLocker lock(&liveSort.Lock());
    liveSort.SetKind(kind);
    liveSort.SetDirection(direction);
    liveSort.SetSubDirsSeparately(subDirs);
    liveSort.SetNumbersByValue(numbers);
    liveSort.SetIgnoreLeadingZeros(zeros);
    return result;
}

bool TSettings::Save() {
    return Save(FileName(), Criteria().Sort());
}

bool TSettings::Save(const QString& fileName) {
    return Save(fileName, Criteria().Sort());
}

bool TSettings::Save(const QString& fileName, const TSortSettings& liveSort) {
    // All five sort values are written from this one snapshot rather than from the live object.
    const TSortSettings sort = liveSort.Copy();
    TConfigWriter w(L("Settings"));
    w.BeginSection(L("MainWindow"));
    w.WriteInt(L("Left"), MainWindow.Left);
    w.WriteInt(L("Top"), MainWindow.Top);
    w.WriteInt(L("Width"), MainWindow.Width);
    w.WriteInt(L("Height"), MainWindow.Height);
    w.WriteEnum(L("WindowState"), MainWindow.WindowState);
    w.EndSection();
    // The table order matches Load, so sections appear in the same order in every file.
    for (const TSizedWindow& win : SizedWindows) {
        w.BeginSection(L(win.Section));
        w.WriteInt(L("Width"), (this->*win.Member).Width);
        w.WriteInt(L("Height"), (this->*win.Member).Height);
        w.EndSection();
    }
    for (const TColumnList& c : ColumnLists) {
        const QList<int>& widths = this->*c.Member;
        // Every entry is written, zeros included, so loading gives the list back at the same
        // length.
        for (int i = 0; i < widths.size(); ++i) {
            w.BeginSection(L(c.Prefix) + QString::number(i));
            w.WriteInt(L("Width"), widths[i]);
            w.EndSection();
        }
    }
    w.BeginSection(L("DetailsMenuWidth"));
    w.WriteInt(L("Width"), DetailsMenuWidth);
    w.EndSection();
    w.BeginSection(L("SortSettings"));
    w.WriteEnum(L("Kind"), sort.Kind());
    w.WriteEnum(L("Direction"), sort.Direction());
    w.WriteBool(L("SubDirsSeparately"), sort.SubDirsSeparately());
    w.WriteBool(L("NumbersByValue"), sort.NumbersByValue());
    w.WriteBool(L("IgnoreLeadingZeros"), sort.IgnoreLeadingZeros());
    w.EndSection();
    w.BeginSection(L("History"));
    w.WriteString(L("LastPath"), LastPath);
    w.WriteInt(L("LastUpdateCheck"), LastUpdateCheck);
    w.WriteString(L("LastReportedVersion"), LastReportedVersion);
    w.WriteSet(L("AclLoadTypes"), AclLoadTypes);
    w.WriteBool(L("AclSettingsExpanded"), AclSettingsExpanded);
    w.WriteSet(L("DisplayFilterTypes"), DisplayFilterTypes);
    w.WriteString(L("LastFileListPath"), LastFileListPath);
    w.WriteString(L("LastListEditorPath"), LastListEditorPath);
    w.EndSection();
    return WriteConfigFile(fileName, w.Finish());
}

void TSettings::ApplyDisplayFilter(TCriteria& criteria) const {
    criteria.ApplyDisplayFilterTypes(DisplayFilterTypes);
}

// The filter is copied out of the criteria, to be saved with the other history values.
void TSettings::TakeDisplayFilter(const TCriteria& criteria) {
    DisplayFilterTypes = criteria.DisplayFilterCopy().GetTypes();
}

// A function-local static: built with the defaults on first call, and the same object on every
// later call.
TSettings& Settings() {
    static TSettings settings;
    return settings;
}

} // namespace quillon
