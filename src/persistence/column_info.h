#pragma once

#include "core/ordering/sort_kind.h"
#include "persistence/xml_tree.h"

#include <QString>
#include <QStringList>

#include <vector>

// Column sets of the preview list: which criteria are shown as columns, in which order and how
// wide. The current set lives in "ViewProfile.xml", named sets in the folder "ViewProfiles"
// (one "<name>.xml" each); action lists carry one too.
namespace quillon {

enum class TListMoveDirection { lmdUp, lmdDown };

inline constexpr int DefaultColumnWidth = 200;
// The fixed first column of the preview list (check box and icon); never stored in a file.
inline constexpr int FixedColumnWidth = 24;

struct TColumnInfo {
    TSortKind FKind = TSortKind::sokNone;
    int FWidth = DefaultColumnWidth;

    TColumnInfo() = default;
    explicit TColumnInfo(TSortKind AKind, int AWidth = DefaultColumnWidth)
        : FKind(AKind), FWidth(AWidth) {}
    TSortKind Kind() const { return FKind; }
    int Width() const { return FWidth; }
    friend bool operator==(const TColumnInfo&, const TColumnInfo&) = default;
};

class TColumnInfoList {
public:
    const std::vector<TColumnInfo>& Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TColumnInfo& operator[](int AIndex) const { return FItems[AIndex]; }
    TColumnInfo& operator[](int AIndex) { return FItems[AIndex]; }
    void Clear() { FItems.clear(); }
    void Append(const TColumnInfo& AInfo) { FItems.push_back(AInfo); }

    // Appends a column of that kind, 200 pixels wide.
    void Add(TSortKind AKind);
    // Removes the last entry of that kind; nothing if there is none.
    void Remove(TSortKind AKind);
    bool ContainsKind(TSortKind AKind) const;
    // Up: one place towards the start; down: one place towards the end. Out of range: nothing.
    void MoveItem(int AIndex, TListMoveDirection ADirection);
    // Takes the columns of the list view in display order, without the first (fixed) one.
    void AssignCurrentColumns(const std::vector<TColumnInfo>& AListViewColumns);
    // Takes the columns of a named set without its first (fixed) entry; false with AError for
    // a set file that is not well-formed.
    bool AssignProfile(const QString& AProfileName, QString* AError = nullptr);

    friend bool operator==(const TColumnInfoList&, const TColumnInfoList&) = default;

private:
    std::vector<TColumnInfo> FItems;
};

// Reads a column from the element that holds it: Kind and Width if present and valid.
void ReadColumnInfo(const TXmlElement& AElement, TColumnInfo& AInfo);
void WriteColumnInfo(TXmlWriter& AWriter, const TColumnInfo& AInfo);

// The fixed column, then current name, new name, current path and new path at 200 pixels.
TColumnInfoList DefaultColumnSet();

struct TColumnSetRead {
    TColumnInfoList Columns;
    QString Error; // not empty for a file that is not well-formed XML
};
// Reads a set from a file: the fixed column first, then one entry per child of the root that
// holds exactly one element. A missing file gives the built-in default set; so does a damaged
// one, together with the error.
TColumnSetRead LoadColumnSet(const QString& AFileName);
// Writes the entries as they are (the caller leaves out the fixed column). Creates missing
// folders; false if they cannot be created or the file cannot be written.
bool SaveColumnSet(const TColumnInfoList& AList, const QString& AFileName);

// "<data folder>/ViewProfiles/"
QString GetViewProfilesFolder();
// Whether a set, list or category name stays a plain file name inside its folder: not blank,
// not "." or "..", no path separator ("/" or "\\"), no control characters.
bool IsSafeFileBaseName(const QString& AName);
// The file of a named set; empty for an empty or unsafe name.
QString GetProfileFileName(const QString& AName);
// "ViewProfile.xml" in the data folder; moves "ViewProfiles/Default.xml" there first when only
// that earlier form exists.
QString GetCurrentSetFileName();
// The names of all named sets, in the order the file system lists them.
QStringList GetProfileNames();
// Both fail silently (returning false) for unsafe names, a missing source or an existing target.
bool RenameProfile(const QString& AOldName, const QString& ANewName);
bool DeleteProfile(const QString& AName);
// First start: copies the program's "ViewProfiles" into the data folder when the data folder
// has none. Returns whether something was copied.
bool CopyProgramViewProfiles(const QString& AProgramFolder);

// Copies a folder with all its files and sub-folders; false if anything failed.
bool CopyFolderRecursively(const QString& ASource, const QString& ATarget);

} // namespace quillon
