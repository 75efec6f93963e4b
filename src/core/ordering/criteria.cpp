/*
 * Implements the display, text and exclusion filters and the one global criteria object. Matching
 * ignores case by comparing upper-case forms from the system locale. Exclusion terms are
 * upper-cased when they are set, and include and exclude texts once per pass, not once per item. A
 * TFilterPass holds the criteria's recursive lock for its whole life, zeroes the excluded count,
 * keeps a copy of the text terms and display flags, and judges each item in Decide. On destruction
 * it unlocks before firing OnFiltered.
 */
#include "core/ordering/criteria.h"

#include "core/items/source_info_meta.h"
#include "core/ordering/sort_engine.h"

#include <QMutexLocker>

#include <QByteArray>
#include <QLocale>

namespace quillon {

// Maps the three include flags to a set; SetTypes does the reverse, so a flag missing from the set
// turns that kind off.
TDisplayFilterTypes TDisplayFilter::GetTypes() const {
    TDisplayFilterTypes t;
    if (FIncludeFiles)
        t.Include(TDisplayFilterType::dftFiles);
    if (FIncludeDirs)
        t.Include(TDisplayFilterType::dftDirs);
    if (FIncludeSubDirs)
        t.Include(TDisplayFilterType::dftSubDirs);
    return t;
}

void TDisplayFilter::SetTypes(TDisplayFilterTypes types) {
    FIncludeFiles = types.Contains(TDisplayFilterType::dftFiles);
    FIncludeDirs = types.Contains(TDisplayFilterType::dftDirs);
    FIncludeSubDirs = types.Contains(TDisplayFilterType::dftSubDirs);
}

void TTextFilter::Reset() {
    FKind = TSortKind::sokCurrentName;
    FIncludeText.clear();
    FExcludeText.clear();
}

void TTextFilter::Assign(const TTextFilter& source) {
    FKind = source.FKind;
    FIncludeText = source.FIncludeText;
    FExcludeText = source.FExcludeText;
}

namespace {

// Uses the system locale, so upper-casing follows the user's language rules rather than a fixed
// mapping.
QString UpperLocale(QStringView s) {
    return QLocale::system().toUpper(s.toString());
}

QStringList UpperAll(const QStringList& terms) {
    QStringList r;
    r.reserve(terms.size());
    for (const QString& t : terms)
        r << UpperLocale(t);
    return r;
}

// `upperTerms` are already upper-cased; empty terms never match.
bool AnyContained(const QString& upperText, const QStringList& upperTerms) {
    for (const QString& t : upperTerms)
        if (!t.isEmpty() && upperText.contains(t))
            return true;
    return false;
}

} // namespace

// Bytes are read as ISO-8859-1 and split at CR, LF or CR LF. Empty lines between breaks are kept:
// "a\n\nb" gives ["a", "", "b"], while "a\r\nb\n" gives ["a", "b"]. Empty input gives an empty
// list.
QStringList DecodeTermList(const QString& base64) {
    const QString text = QString::fromLatin1(QByteArray::fromBase64(base64.toLatin1()));
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // Treats CR LF as one break, so no empty line appears between the two characters.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Adds a last line that has no line break after it.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void TExclusionFilter::UpdatePaths(bool active, const QString& base64) {
    // The upper-case copy is rebuilt even when the list is inactive, so it stays in step and is
    // empty then.
    FPaths = active ? DecodeTermList(base64) : QStringList();
    FUpperPaths = UpperAll(FPaths);
}

void TExclusionFilter::UpdateNames(bool active, const QString& base64) {
    FNames = active ? DecodeTermList(base64) : QStringList();
    FUpperNames = UpperAll(FNames);
}

void TExclusionFilter::UpdateExts(bool active, const QString& base64) {
    FExtensions = active ? DecodeTermList(base64) : QStringList();
    FUpperExtensions = UpperAll(FExtensions);
}

bool TExclusionFilter::IsValidPath(QStringView path) const {
    // An empty list accepts every path; otherwise the path is rejected when it contains any term.
    return FUpperPaths.isEmpty() || !AnyContained(UpperLocale(path), FUpperPaths);
}

bool TExclusionFilter::IsValidName(QStringView name) const {
    return FUpperNames.isEmpty() || !AnyContained(UpperLocale(name), FUpperNames);
}

bool TExclusionFilter::IsValidExt(QStringView ext) const {
    // An item without an extension is never excluded by extension.
    if (ext.isEmpty() || FUpperExtensions.isEmpty())
        return true;
    return !AnyContained(UpperLocale(ext), FUpperExtensions);
}

bool ContainsTerm(QStringView text, QStringView term) {
    // Both sides are upper-cased on every call, so callers in loops pay that cost each time.
    return !term.isEmpty() && UpperLocale(text).contains(UpperLocale(term));
}

QStringList SplitFilterTerms(const QString& text) {
    QStringList terms;
    qsizetype start = 0;
    // Runs one step past the end so that the last term is flushed. "a||b\n" gives ["a", "b"],
    // because the check at the next test drops empty terms.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            const QChar c = text.at(i);
            if (c != u'|' && c != u'\r' && c != u'\n')
                continue;
        }
        if (i > start)
            terms << text.mid(start, i - start);
        start = i + 1;
    }
    return terms;
}

// FCriteria is declared before FLock, so the reference is bound first. The unique_lock locks on
// construction, so the count reset and the snapshots below happen under the lock.
TFilterPass::TFilterPass(TCriteria& criteria) : FCriteria(criteria), FLock(criteria.FLock) {
    FCriteria.FExcludedCount = 0;
    const TTextFilter& tf = FCriteria.FTextFilter;
    FTextKind = tf.Kind();
    FUpperInclude = UpperAll(SplitFilterTerms(tf.IncludeText()));
    FUpperExclude = UpperAll(SplitFilterTerms(tf.ExcludeText()));
    const TDisplayFilter& df = FCriteria.FDisplayFilter;
    FIncludeFiles = df.IncludeFiles();
    FIncludeDirs = df.IncludeDirs();
    FIncludeSubDirs = df.IncludeSubDirs();
}

TFilterPass::~TFilterPass() {
    // The handler runs without the criteria lock held.
    FLock.unlock();
    if (FCriteria.FOnFiltered)
        FCriteria.FOnFiltered();
}

// The value is computed only when there are terms, and a null function counts as empty text. With
// include "AB|CD" and exclude "X", the value "abx" becomes "ABX": it passes include through AB,
// then is rejected through X. An empty value fails any include list.
bool TFilterPass::TextOk(const std::function<QString()>& value) const {
    if (FUpperInclude.isEmpty() && FUpperExclude.isEmpty())
        return true;
    const QString v = value ? UpperLocale(value()) : QString();
    if (!FUpperInclude.isEmpty() && !AnyContained(v, FUpperInclude))
        return false;
    return !AnyContained(v, FUpperExclude);
}

bool TFilterPass::Decide(bool isFolder, bool isSubDir, const QString& name,
                         const std::function<QString()>& path,
                         const std::function<QString()>& extension,
                         const std::function<QString()>& value) {
    const bool filesOk = FIncludeFiles && !isFolder;
    const bool foldersOk = FIncludeDirs && isFolder;
    const bool subOk = FIncludeSubDirs || !isSubDir;
    const bool hasName = !name.isEmpty();
    // path() and extension() are called only when their exclusion lists are non-empty, which saves
    // building those strings.
    bool textOk = TextOk(value);
    if (textOk) {
        const TExclusionFilter& ex = FCriteria.FExclFilter;
        textOk = (ex.Paths().isEmpty() || ex.IsValidPath(path())) && ex.IsValidName(name) &&
                 (ex.Extensions().isEmpty() || ex.IsValidExt(extension()));
    }
    // Only text or exclusion rejections are counted, not rejections by type, by subfolder or for
    // an empty name.
    if (!textOk)
        ++FCriteria.FExcludedCount;
    return (filesOk || foldersOk) && subOk && hasName && textOk;
}

bool TFilterPass::Accept(const TFilterFacts& facts) {
    // The lambdas capture facts by reference, which is enough because Decide uses them only during
    // this call.
    return Decide(
        facts.IsFolder, facts.IsSubDir, facts.CurrName, [&] { return facts.CurrPath; },
        [&] { return facts.CurrExtension; }, facts.FilterValue);
}

int TCriteria::ExcludedCount() const {
    std::lock_guard lock(FLock);
    return FExcludedCount;
}

TDisplayFilter TCriteria::DisplayFilterCopy() const {
    std::lock_guard lock(FLock);
    return FDisplayFilter;
}

TTextFilter TCriteria::TextFilterCopy() const {
    std::lock_guard lock(FLock);
    return FTextFilter;
}

bool TCriteria::SetTextFilter(TSortKind kind, const QString& includeText,
                              const QString& excludeText) {
    std::lock_guard lock(FLock);
    // The change is judged against the old values before they are overwritten.
    const bool changed = FTextFilter.Kind() != kind || FTextFilter.IncludeText() != includeText ||
                         FTextFilter.ExcludeText() != excludeText;
    FTextFilter.SetKind(kind);
    FTextFilter.SetIncludeText(includeText);
    FTextFilter.SetExcludeText(excludeText);
    return changed;
}

void TCriteria::ApplyExclusions(bool pathsActive, const QString& paths, bool namesActive,
                                const QString& names, bool extsActive, const QString& exts) {
    std::lock_guard lock(FLock);
    FExclFilter.UpdatePaths(pathsActive, paths);
    FExclFilter.UpdateNames(namesActive, names);
    FExclFilter.UpdateExts(extsActive, exts);
}

void TCriteria::ApplyDisplayFilterTypes(TDisplayFilterTypes types) {
    std::lock_guard lock(FLock);
    FDisplayFilter.SetTypes(types);
}

void TCriteria::ReportActionListLoaded() {
    if (FOnEditSettingsLoaded)
        FOnEditSettingsLoaded();
    if (FOnFilterSettingsLoaded)
        FOnFilterSettingsLoaded();
}

// The sort lock is released before the criteria lock is taken, so this method never holds both at
// once.
bool TCriteria::NeedsMetaData() const {
    TSortKind sortKind;
    {
        QMutexLocker lock(&FSort.Lock());
        sortKind = FSort.Kind();
    }
    if (IsMetaDataSortKind(sortKind))
        return true;
    std::lock_guard lock(FLock);
    // The text filter's kind counts only when it has some include or exclude text.
    return IsMetaDataSortKind(FTextFilter.Kind()) &&
           !(FTextFilter.IncludeText().isEmpty() && FTextFilter.ExcludeText().isEmpty());
}

TCriteria& Criteria() {
    // The function-local static is initialised once, thread-safely. It registers the metadata
    // demand exactly once, when the object is first built.
    static TCriteria* criteria = [] {
        auto* c = new TCriteria();
        // The loader reads metadata while loading when sorting or filtering needs it, so the
        // list update finds the values in place.
        AddMetaDataDemand([c] { return c->NeedsMetaData(); });
        return c;
    }();
    return *criteria;
}

} // namespace quillon
