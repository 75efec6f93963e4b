#pragma once

#include "core/ordering/sort_kind.h"
#include "core/text/enum_names.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// The filters that decide which items are shown and renamed, and the one global object that
// holds them together with the live sort settings.
namespace quillon {

class TSourceInfo;

enum class TDisplayFilterType { dftFiles, dftDirs, dftSubDirs };
QUILLON_ENUM_NAMES(TDisplayFilterType, "dftFiles", "dftDirs", "dftSubDirs");
using TDisplayFilterTypes = TEnumSet<TDisplayFilterType>;

class TDisplayFilter {
public:
    bool IncludeFiles() const { return FIncludeFiles; }
    void SetIncludeFiles(bool on) { FIncludeFiles = on; }
    bool IncludeDirs() const { return FIncludeDirs; }
    void SetIncludeDirs(bool on) { FIncludeDirs = on; }
    bool IncludeSubDirs() const { return FIncludeSubDirs; }
    void SetIncludeSubDirs(bool on) { FIncludeSubDirs = on; }

    void Assign(const TDisplayFilter& source) { *this = source; }
    TDisplayFilterTypes GetTypes() const;
    void SetTypes(TDisplayFilterTypes types);
    static TDisplayFilterTypes GetDefaultTypes() {
        return {TDisplayFilterType::dftFiles, TDisplayFilterType::dftDirs,
                TDisplayFilterType::dftSubDirs};
    }

private:
    bool FIncludeFiles = true;
    bool FIncludeDirs = true;
    bool FIncludeSubDirs = true;
};

class TTextFilter {
public:
    TTextFilter() { Reset(); }
    TTextFilter(const TTextFilter&) = default;
    TTextFilter& operator=(const TTextFilter&) = default;
    virtual ~TTextFilter() = default;

    TSortKind Kind() const { return FKind; }
    void SetKind(TSortKind kind) { FKind = kind; }
    // One or more terms separated by "|".
    const QString& IncludeText() const { return FIncludeText; }
    void SetIncludeText(const QString& text) { FIncludeText = text; }
    const QString& ExcludeText() const { return FExcludeText; }
    void SetExcludeText(const QString& text) { FExcludeText = text; }

    void Reset();
    void Assign(const TTextFilter& source);

private:
    TSortKind FKind = TSortKind::sokCurrentName;
    QString FIncludeText;
    QString FExcludeText;
};

// Terms that the user excludes for good (from the options).
class TExclusionFilter {
public:
    // Each empties its list and, if `active`, fills it with the lines of `base64` (Base64 of
    // ISO-8859-1 text).
    void UpdatePaths(bool active, const QString& base64);
    void UpdateNames(bool active, const QString& base64);
    void UpdateExts(bool active, const QString& base64);

    bool IsValidPath(QStringView path) const;
    bool IsValidName(QStringView name) const;
    // True for an empty extension.
    bool IsValidExt(QStringView ext) const;

    const QStringList& Paths() const { return FPaths; }
    const QStringList& Names() const { return FNames; }
    const QStringList& Extensions() const { return FExtensions; }
    bool IsEmpty() const { return FPaths.isEmpty() && FNames.isEmpty() && FExtensions.isEmpty(); }

private:
    QStringList FPaths, FNames, FExtensions;
    // The same terms upper-cased once (containment compares upper-case forms).
    QStringList FUpperPaths, FUpperNames, FUpperExtensions;
};

// Whether `term` is contained in `text`: a non-empty term whose upper-case form (user's locale)
// occurs in the upper-case form of the text. An empty term never matches.
bool ContainsTerm(QStringView text, QStringView term);
// The terms of a filter text: split at "|" and at line breaks, empty terms dropped.
QStringList SplitFilterTerms(const QString& text);
// The lines of a Base64 / ISO-8859-1 term list (CR, LF or CR LF; no empty last line).
QStringList DecodeTermList(const QString& base64);

// What the filters need to know of one item. `FilterValue` is the item's value for the text
// filter's kind (GetData); it is asked for only when the text filter has terms.
struct TFilterFacts {
    bool IsFolder = false;
    bool IsSubDir = false;
    QString CurrName;
    QString CurrPath;
    QString CurrExtension;
    std::function<QString()> FilterValue;
};

class TCriteria;

// One filtering pass: holds the criteria lock from construction to destruction, resets the
// excluded count, and fires OnFiltered after releasing the lock. The caller walks the items,
// appends accepted ones to its list and marks them valid; rejected ones get FValid false and
// their new name reset.
class TFilterPass {
public:
    explicit TFilterPass(TCriteria& criteria);
    ~TFilterPass();
    TFilterPass(const TFilterPass&) = delete;
    TFilterPass& operator=(const TFilterPass&) = delete;

    bool Accept(const TFilterFacts& facts);
    bool Accept(const TSourceInfo& item);
    // The kind whose value the text filter searches (for building TFilterFacts).
    TSortKind TextKind() const { return FTextKind; }

private:
    bool TextOk(const std::function<QString()>& value) const;
    bool Decide(bool isFolder, bool isSubDir, const QString& name,
                const std::function<QString()>& path, const std::function<QString()>& extension,
                const std::function<QString()>& value);
    TCriteria& FCriteria;
    std::unique_lock<std::recursive_mutex> FLock;
    TSortKind FTextKind;
    QStringList FUpperInclude, FUpperExclude;
    bool FIncludeFiles, FIncludeDirs, FIncludeSubDirs;
};

// The single holder of the live sort settings, the text filter, the exclusion filter, the
// display filter and the count of excluded items. Filters are read and changed under Lock()
// (recursive, like the monitor it stands for); the sort settings have their own lock.
class TCriteria {
public:
    TCriteria() = default;
    TCriteria(const TCriteria&) = delete;
    TCriteria& operator=(const TCriteria&) = delete;

    std::recursive_mutex& Lock() const { return FLock; }

    TSortSettings& Sort() { return FSort; }
    const TSortSettings& Sort() const { return FSort; }
    TTextFilter& TextFilter() { return FTextFilter; }
    const TTextFilter& TextFilter() const { return FTextFilter; }
    TExclusionFilter& ExclFilter() { return FExclFilter; }
    const TExclusionFilter& ExclFilter() const { return FExclFilter; }
    TDisplayFilter& DisplayFilter() { return FDisplayFilter; }
    const TDisplayFilter& DisplayFilter() const { return FDisplayFilter; }
    int ExcludedCount() const;

    // Copies taken under the lock, for readers on other threads.
    TDisplayFilter DisplayFilterCopy() const;
    TTextFilter TextFilterCopy() const;

    // The filter panel's edit: stores kind and texts under the lock; true if anything changed.
    bool SetTextFilter(TSortKind kind, const QString& includeText, const QString& excludeText);
    // The exclusion terms from the options (ActiveExcls and the three Base64 lists).
    void ApplyExclusions(bool pathsActive, const QString& paths, bool namesActive,
                         const QString& names, bool extsActive, const QString& exts);
    void ApplyDisplayFilterTypes(TDisplayFilterTypes types);

    void SetOnFiltered(std::function<void()> handler) { FOnFiltered = std::move(handler); }
    void SetOnEditSettingsLoaded(std::function<void()> handler) {
        FOnEditSettingsLoaded = std::move(handler);
    }
    void SetOnFilterSettingsLoaded(std::function<void()> handler) {
        FOnFilterSettingsLoaded = std::move(handler);
    }
    // After an action list brought its settings: OnEditSettingsLoaded, then
    // OnFilterSettingsLoaded.
    void ReportActionListLoaded();
    // Whether the sort kind or an active text filter's kind takes values from metadata.
    bool NeedsMetaData() const;

private:
    friend class TFilterPass;
    mutable std::recursive_mutex FLock;
    TSortSettings FSort;
    TTextFilter FTextFilter;
    TExclusionFilter FExclFilter;
    TDisplayFilter FDisplayFilter;
    int FExcludedCount = 0;
    std::function<void()> FOnFiltered, FOnEditSettingsLoaded, FOnFilterSettingsLoaded;
};

// The program's single criteria object.
TCriteria& Criteria();

} // namespace quillon
