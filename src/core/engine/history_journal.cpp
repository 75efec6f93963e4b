#include "core/engine/history_journal.h"
#include "core/engine/plain_ascii.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

qint64 NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr char kHeader[] = "QUILLON-HISTORY\t2\n";
constexpr char kHeaderV1[] = "QUILLON-HISTORY\t1";
constexpr qsizetype kSealSize = 10; // TAB, eight hex digits, LF

// CRC-32 (IEEE), eight bytes per round: the journal seals every record, so this runs over every
// byte a task writes.
struct TCrcTables {
    quint32 T[8][256];
    constexpr TCrcTables() : T{} {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            T[0][i] = c;
        }
        for (quint32 i = 0; i < 256; ++i)
            for (int t = 1; t < 8; ++t)
                T[t][i] = (T[t - 1][i] >> 8) ^ T[0][T[t - 1][i] & 0xFF];
    }
};
constexpr TCrcTables kCrc;

// Closes the record that starts at `start` in `out`: TAB, its checksum, LF.
void Seal(QByteArray& out, qsizetype start) {
    const quint32 crc = JournalChecksum(QByteArrayView(out).sliced(start));
    static constexpr char hex[] = "0123456789abcdef";
    char tail[kSealSize];
    tail[0] = '\t';
    for (int i = 0; i < 8; ++i)
        tail[1 + i] = hex[(crc >> (28 - 4 * i)) & 0xF];
    tail[9] = '\n';
    out.append(tail, kSealSize);
}

void AppendRecord(QByteArray& out, const QByteArray& record) {
    const qsizetype start = out.size();
    out += record;
    Seal(out, start);
}

// The record without its seal, or false when the seal is missing or does not match.
bool Unseal(QByteArrayView line, QByteArrayView& record) {
    if (line.size() < kSealSize - 1 || line[line.size() - 9] != '\t')
        return false;
    quint32 want = 0;
    for (qsizetype i = line.size() - 8; i < line.size(); ++i) {
        const char c = line[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        want = (want << 4) | quint32(d);
    }
    record = line.first(line.size() - 9);
    return JournalChecksum(record) == want;
}
constexpr int kEntryFields = 14;

QString Path(const QString& folder, const char* name) {
    return folder + QLatin1Char('/') + QLatin1String(name);
}

QByteArray Kind(THistoryKind k) {
    return k == THistoryKind::Undo ? "U" : "R";
}

bool ParseKind(QByteArrayView f, THistoryKind& k) {
    if (f == "U")
        k = THistoryKind::Undo;
    else if (f == "R")
        k = THistoryKind::Redo;
    else
        return false;
    return true;
}

// The ASCII characters a text field escapes.
struct TEscapedTable {
    bool T[0x80];
    constexpr TEscapedTable() : T{} { T['\\'] = T['\t'] = T['\n'] = T['\r'] = true; }
    constexpr bool operator[](char16_t c) const { return T[c]; }
};
constexpr TEscapedTable kEscaped;

// Writes one record into a buffer sized for the worst case up front (a UTF-16 unit never takes
// more than three bytes, escaped or not), so a record costs one size check, not one per field.
class TRecordWriter {
public:
    TRecordWriter(QByteArray& out, qsizetype maxSize) : FOut(out), FAt(out.size()) {
        out.resize(FAt + maxSize);
        FBegin = FPos = out.data() + FAt;
    }
    ~TRecordWriter() { FOut.resize(FAt + (FPos - FBegin)); }
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    void Char(char c) { *FPos++ = c; }
    void Text(const char* s) {
        while (*s)
            *FPos++ = *s++;
    }
    void Number(quint64 v) { FPos = std::to_chars(FPos, FPos + 24, v).ptr; }
    void Number(qint64 v) { FPos = std::to_chars(FPos, FPos + 24, v).ptr; }
    // The escaped UTF-8 form of `text`; plain ASCII without control characters (nearly every
    // path) is copied as it is scanned.
    void Escaped(QStringView text) {
        const QChar* p = text.constData();
        const qsizetype n = text.size();
        qsizetype plain = CopyPlainAscii(p, n, FPos);
        for (; plain < n; ++plain) {
            const char16_t c = p[plain].unicode();
            if (c >= 0x80 || kEscaped[c])
                break;
            FPos[plain] = char(c);
        }
        FPos += plain;
        if (plain < n) {
            const QByteArray rest = JournalEscape(text.mid(plain).toString());
            std::memcpy(FPos, rest.constData(), size_t(rest.size()));
            FPos += rest.size();
        }
    }
    // A folder field equal to the entry's current folder is written as "\=" (which escaping
    // never produces), since most entries repeat it several times.
    void Folder(QStringView folder, QStringView current) {
        if (!folder.isEmpty() && folder == current)
            Text("\\=");
        else
            Escaped(folder);
    }

private:
    QByteArray& FOut;
    qsizetype FAt;
    char* FBegin;
    char* FPos;
};

qsizetype EntryMaxSize(const THistoryEntryView& e) {
    qsizetype units = 0;
    for (const QStringView s :
         {e.CurrPath, e.CurrName, e.NewName, e.PrevPath, e.UndoPath, e.RedoPath, e.PrevName,
          e.NewExtension, e.MoveNewPath, e.MoveSubFolder})
        units += s.size();
    return 3 * units + 64; // the fields, tabs, flags and the size
}

void WriteEntry(TRecordWriter& w, const THistoryEntryView& e) {
    w.Text(e.IsMove ? "M\t" : "R\t");
    w.Char(e.IsFolder ? '1' : '0');
    w.Char('\t');
    w.Escaped(e.CurrPath);
    w.Char('\t');
    w.Escaped(e.CurrName);
    w.Char('\t');
    w.Escaped(e.NewName);
    for (const QStringView s : {e.PrevPath, e.UndoPath, e.RedoPath}) {
        w.Char('\t');
        w.Folder(s, e.CurrPath);
    }
    w.Char('\t');
    w.Escaped(e.PrevName);
    w.Char('\t');
    w.Escaped(e.NewExtension);
    w.Char('\t');
    w.Folder(e.MoveNewPath, e.CurrPath);
    w.Char('\t');
    w.Escaped(e.MoveSubFolder);
    w.Char('\t');
    w.Char(e.MoveProceed ? '1' : '0');
    w.Char('\t');
    w.Number(qint64(e.Size));
}

void AppendEntry(QByteArray& out, const THistoryEntry& entry) {
    const THistoryEntryView e(entry);
    TRecordWriter w(out, EntryMaxSize(e));
    WriteEntry(w, e);
}

// The tab-separated fields of one record, viewed in place. A record with more fields than any
// kind has counts one more than the most, which no kind accepts.
class TRecordFields {
public:
    static constexpr qsizetype kMost = 8 + kEntryFields;
    qsizetype size() const { return FCount; }
    bool isEmpty() const { return FCount == 0; }
    QByteArrayView operator[](qsizetype i) const { return FField[i]; }
    void Add(QByteArrayView field) {
        if (FCount < kMost)
            FField[FCount] = field;
        if (FCount <= kMost)
            ++FCount;
    }

private:
    QByteArrayView FField[kMost];
    qsizetype FCount = 0;
};

TRecordFields SplitTabs(QByteArrayView line) {
    TRecordFields out;
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* start = begin;
    for (;;) {
        const auto* tab =
            start < end
                ? static_cast<const char*>(std::memchr(start, '\t', std::size_t(end - start)))
                : nullptr;
        const char* stop = tab ? tab : end;
        out.Add(QByteArrayView(start, stop - start));
        if (!tab)
            return out;
        start = tab + 1;
    }
}

// Checks the entry's fields and keeps their text undecoded (see THistoryEntry::Raw); only the
// flags and the size are read here, which is all that can be found wrong in them.
bool ParseEntry(const TRecordFields& f, qsizetype at, THistoryEntry& e) {
    if (f.size() - at != kEntryFields)
        return false;
    if (f[at] != "R" && f[at] != "M")
        return false;
    e.IsMove = f[at] == "M";
    e.IsFolder = f[at + 1] == "1";
    e.MoveProceed = f[at + 12] == "1";
    bool ok = false;
    e.Size = f[at + 13].toLongLong(&ok);
    const QByteArrayView last = f[at + kEntryFields - 1];
    e.Raw = QByteArrayView(f[at].data(), last.data() + last.size() - f[at].data());
    return ok;
}

// The text fields of the entry decoded last, by position: a field that repeats the one before
// (a folder, an extension) shares its text instead of decoding it again.
struct TEntryFields {
    static constexpr int kCount = 10;
    QByteArrayView Bytes[kCount];
    QString Text[kCount];
    bool Known[kCount] = {};
};

// The text fields of one raw entry; `last` holds the fields of the entry decoded before it.
template <typename TFields> void DecodeEntry(THistoryEntry& e, TFields& last) {
    const TRecordFields f = SplitTabs(e.Raw);
    QString* texts[] = {&e.CurrPath,    &e.CurrName,     &e.NewName,  &e.PrevPath,
                        &e.UndoPath,    &e.RedoPath,     &e.PrevName, &e.NewExtension,
                        &e.MoveNewPath, &e.MoveSubFolder};
    static_assert(TFields::kCount == 10);
    for (int i = 0; i < 10; ++i) {
        const QByteArrayView bytes = f[2 + i];
        if (bytes == "\\=") {
            *texts[i] = e.CurrPath;
            continue;
        }
        // The same bytes give the same text: an earlier field of this entry (the previous name
        // is often the new one) or the same field of the entry before (its folder).
        int same = -1;
        for (int j = 0; j < i && same < 0; ++j)
            if (f[2 + j] == bytes && f[2 + j] != "\\=")
                same = j;
        if (same >= 0)
            *texts[i] = *texts[same];
        else if (last.Known[i] && last.Bytes[i] == bytes)
            *texts[i] = last.Text[i];
        else
            *texts[i] = JournalUnescape(bytes);
        last.Bytes[i] = bytes;
        last.Text[i] = *texts[i];
        last.Known[i] = true;
    }
    e.Raw = {};
}

bool LStat(const QString& path, struct stat& st) {
    return ::lstat(EncodeFileName(path).constData(), &st) == 0;
}

} // namespace

quint32 JournalChecksum(QByteArrayView bytes) {
    quint32 c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        const quint32 a =
            c ^ (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        c = kCrc.T[7][a & 0xFF] ^ kCrc.T[6][(a >> 8) & 0xFF] ^ kCrc.T[5][(a >> 16) & 0xFF] ^
            kCrc.T[4][a >> 24] ^ kCrc.T[3][p[4]] ^ kCrc.T[2][p[5]] ^ kCrc.T[1][p[6]] ^
            kCrc.T[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = kCrc.T[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return ~c;
}

QByteArray JournalEscape(const QString& text) {
    // The name's own bytes: plain UTF-8 for valid text, the original bytes for escaped ones.
    const QByteArray u = EncodeFileName(text);
    QByteArray out;
    out.reserve(u.size());
    for (char c : u) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString JournalUnescape(QByteArrayView field) {
    // Nearly every field holds no escape: its bytes are the name's bytes.
    if (!field.contains('\\'))
        return DecodeFileName(field.data(), field.size());
    QByteArray out(field.size(), Qt::Uninitialized);
    char* d = out.data();
    for (qsizetype i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\' && i + 1 < field.size()) {
            const char n = field[++i];
            c = n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        }
        *d++ = c;
    }
    out.truncate(d - out.constData());
    return DecodeFileName(out);
}

QString THistoryJournal::TOpen::From() const {
    return JournalUnescape(FromBytes);
}

QString THistoryJournal::TOpen::To() const {
    return JournalUnescape(ToBytes);
}

THistoryEntryView::THistoryEntryView(const THistoryEntry& e)
    : IsMove(e.IsMove), IsFolder(e.IsFolder), MoveProceed(e.MoveProceed), Size(e.Size),
      CurrPath(e.CurrPath), CurrName(e.CurrName), NewName(e.NewName), PrevPath(e.PrevPath),
      UndoPath(e.UndoPath), RedoPath(e.RedoPath), PrevName(e.PrevName),
      NewExtension(e.NewExtension), MoveNewPath(e.MoveNewPath), MoveSubFolder(e.MoveSubFolder) {}

void DecodeHistoryEntries(std::vector<THistoryEntry>& entries) {
    TEntryFields last;
    for (THistoryEntry& e : entries)
        if (!e.Raw.isEmpty())
            DecodeEntry(e, last);
}

THistoryJournal::THistoryJournal() = default;

THistoryJournal::~THistoryJournal() {
    Close();
}

QString THistoryJournal::FileName() {
    return QStringLiteral("History.journal");
}

void THistoryJournal::Replay(const QByteArray& text, THistoryState& state) {
    TParsed parsed;
    ReplayInto(text, state, parsed);
    for (auto& catalog : state.Catalogs)
        for (auto& step : catalog) {
            DecodeHistoryEntries(step.Renames);
            DecodeHistoryEntries(step.Moves);
        }
}

namespace {

// How a damaged record is named to the user: its line, and the paths it still seems to show.
QString DescribeDamaged(QByteArrayView line, qint64 lineNo) {
    const TRecordFields f = SplitTabs(line);
    if ((f.size() == 7 + kEntryFields || f.size() == 8 + kEntryFields) && f[0] == "P")
        return QStringLiteral("#%1 (%2 → %3)")
            .arg(QString::number(lineNo), JournalUnescape(f[3]), JournalUnescape(f[4]));
    return QStringLiteral("#%1").arg(lineNo);
}

void AddDamage(THistoryState& state, const QString& what) {
    state.Damage.append(what);
    for (auto& cat : state.Catalogs)
        if (!cat.empty())
            cat.back().Damage.append(what);
}

} // namespace

std::vector<char> THistoryJournal::FindLiveSteps(const QByteArray& text, qsizetype pos) {
    // Only the records that add and delete steps are read, under the same rules as the replay.
    std::vector<int> steps[2];
    std::vector<char> live;
    while (pos < text.size()) {
        const qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            break;
        const QByteArrayView line = QByteArrayView(text).sliced(pos, end - pos);
        pos = end + 1;
        if (line.size() < 2 || line[1] != '\t' ||
            (line[0] != 'A' && line[0] != 'X' && line[0] != 'Z'))
            continue;
        QByteArrayView record;
        THistoryKind kind{};
        if (!Unseal(line, record))
            continue;
        const TRecordFields f = SplitTabs(record);
        if (f.size() != (line[0] == 'A' ? 3 : 2) || !ParseKind(f[1], kind))
            continue;
        auto& ids = steps[int(kind)];
        if (line[0] == 'A') {
            ids.push_back(int(live.size()));
            live.push_back(0);
        } else if (line[0] == 'X') {
            if (!ids.empty())
                ids.pop_back();
        } else {
            ids.clear();
        }
    }
    for (const auto& ids : steps)
        for (const int id : ids)
            live[std::size_t(id)] = 1;
    return live;
}

void THistoryJournal::ReplayInto(const QByteArray& text, THistoryState& state, TParsed& p) {
    state = THistoryState();
    state.Text = text; // shared: the entries' undecoded fields point into it
    qsizetype pos = 0;
    // Steps still open when a task with damage ended: a lost K might have closed them.
    const auto nameOpenSteps = [&] {
        if (!p.TaskDamaged)
            return;
        for (const auto& [seq, o] : p.Pending) {
            auto& steps = state.Catalog(o.Kind);
            const QString what = o.From() + QStringLiteral(" → ") + o.To();
            state.Damage.append(what);
            if (!steps.empty())
                steps.back().Damage.append(what);
        }
    };
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            break; // torn last line
        const QByteArrayView line = QByteArrayView(text).sliced(pos, end - pos);
        pos = end + 1;
        ++p.Lines;
        if (p.Lines == 1) {
            if (line == QByteArrayView(kHeader).chopped(1)) {
                p.Version = 2;
                // Much of a long journal is often steps deleted further on (the redo steps
                // a new task drops): their entries are checked by their seal alone.
                p.LiveSteps = FindLiveSteps(text, pos);
            } else if (line == QByteArrayView(kHeaderV1))
                p.Version = 1;
            else {
                state.BadHeader = true;
                return;
            }
            continue;
        }
        QByteArrayView record = line;
        // A version-1 file may end in sealed records when its rewrite failed.
        QByteArrayView unsealed;
        const bool sealed = Unseal(line, unsealed);
        if (sealed || p.Version >= 2)
            record = unsealed;
        if ((!sealed && p.Version >= 2) || !ReplayRecord(record, state, p)) {
            AddDamage(state, DescribeDamaged(line, p.Lines));
            // Also a damaged B or E: the steps left open by the task around it are named.
            p.TaskDamaged = true;
        }
        if (p.EndedTask) {
            nameOpenSteps();
            p.Pending.clear();
            p.TaskDamaged = false;
            p.EndedTask = false;
        }
    }
}

bool THistoryJournal::ReplayRecord(QByteArrayView line, THistoryState& state, TParsed& p) {
    if (!p.LiveSteps.empty() && line.size() > 4 && line[0] == 'I' && line[1] == '\t' &&
        line[3] == '\t' && (line[2] == 'U' || line[2] == 'R')) {
        const auto& ids =
            p.StepIds[line[2] == 'U' ? int(THistoryKind::Undo) : int(THistoryKind::Redo)];
        if (!ids.empty() && std::size_t(ids.back()) < p.LiveSteps.size() &&
            !p.LiveSteps[std::size_t(ids.back())])
            return true; // an entry of a step deleted further on
    }
    const TRecordFields f = SplitTabs(line);
    if (f.isEmpty() || f[0].size() != 1)
        return false;
    THistoryKind kind{};
    switch (f[0][0]) {
    case 'B':
        if (f.size() != 2)
            return false;
        if (p.TaskOpen) // the earlier task was cut off without its E
            p.EndedTask = true;
        p.TaskOpen = true;
        p.TaskMode = QString::fromUtf8(f[1]);
        p.TaskStepCatalog = -1;
        return true;
    case 'E':
        if (f.size() != 1)
            return false;
        p.TaskOpen = false;
        p.EndedTask = true;
        return true;
    case 'A': {
        if (f.size() != 3 || !ParseKind(f[1], kind))
            return false;
        THistoryStepData step;
        step.Date = JournalUnescape(f[2]);
        state.Catalog(kind).push_back(std::move(step));
        p.StepIds[int(kind)].push_back(p.NextStep++);
        if (p.TaskOpen)
            p.TaskStepCatalog = int(kind);
        return true;
    }
    case 'X':
        if (f.size() != 2 || !ParseKind(f[1], kind))
            return false;
        if (!state.Catalog(kind).empty()) {
            state.Catalog(kind).pop_back();
            p.StepIds[int(kind)].pop_back();
        }
        return true;
    case 'Z':
        if (f.size() != 2 || !ParseKind(f[1], kind))
            return false;
        state.Catalog(kind).clear();
        p.StepIds[int(kind)].clear();
        return true;
    case 'D':
        if (f.size() != 3 || !ParseKind(f[1], kind))
            return false;
        if (!state.Catalog(kind).empty())
            state.Catalog(kind).back().Damage.append(JournalUnescape(f[2]));
        state.Damage.append(JournalUnescape(f[2]));
        return true;
    case 'P': {
        TOpen o;
        bool ok = f.size() == 7 + kEntryFields && ParseKind(f[1], o.Kind);
        const quint64 seq = ok ? f[2].toULongLong(&ok) : 0;
        if (!ok || !ParseEntry(f, 7, o.Entry))
            return false;
        // The paths are read only for a step left open (rare): they stay bytes until then.
        o.FromBytes = f[3];
        o.ToBytes = f[4];
        o.Dev = f[5].toULongLong();
        o.Ino = f[6].toULongLong();
        p.MaxSeq = std::max(p.MaxSeq, seq);
        // Numbers rise through the file: the new one nearly always goes last.
        if (p.Pending.empty() || p.Pending.rbegin()->first < seq)
            p.Pending.emplace_hint(p.Pending.end(), seq, std::move(o));
        else
            p.Pending[seq] = std::move(o);
        return true;
    }
    case 'K':
    case 'N': {
        bool ok = f.size() == 2;
        const quint64 seq = ok ? f[1].toULongLong(&ok) : 0;
        if (!ok)
            return false;
        // An unknown number is the answer to a record that was already found damaged.
        auto it = p.Pending.find(seq);
        if (it == p.Pending.end())
            return true;
        auto& steps = state.Catalog(it->second.Kind);
        if (f[0][0] == 'K' && !steps.empty()) {
            it->second.Entry.Dev = it->second.Dev;
            it->second.Entry.Ino = it->second.Ino;
            steps.back().List(it->second.Entry.IsMove).push_back(std::move(it->second.Entry));
        }
        p.Pending.erase(it);
        return true;
    }
    case 'I': {
        THistoryEntry e;
        if (f.size() != 2 + kEntryFields || !ParseKind(f[1], kind) || !ParseEntry(f, 2, e))
            return false;
        if (!state.Catalog(kind).empty())
            state.Catalog(kind).back().List(e.IsMove).push_back(std::move(e));
        return true;
    }
    default:
        return false;
    }
}

bool THistoryJournal::Open(const QString& folder, THistoryState& state, QString* error) {
    Close();
    FFolder = folder;
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!Lock(true)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool ok = LoadLocked(state, error, true);
    if (!FCompactThread.joinable())
        Unlock(); // else the compaction lets go when its file is in place
    if (!ok)
        return false;
    FStopSync = false;
    FSyncThread = std::thread([this] { SyncLoop(); });
    return true;
}

void THistoryJournal::WaitCompaction() {
    if (FCompactThread.joinable())
        FCompactThread.join();
}

void THistoryJournal::Close() {
    WaitCompaction();
    if (FSyncThread.joinable()) {
        {
            std::lock_guard lock(FSyncMutex);
            FStopSync = true;
        }
        FSyncCv.notify_all();
        FSyncThread.join();
    }
    if (FInTask)
        EndTask();
    std::lock_guard lock(FSyncMutex);
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

void THistoryJournal::AbandonForTest() {
    WaitCompaction();
    FBuffer.clear();
    FInTask = false;
    Unlock();
    Close();
}

bool THistoryJournal::Lock(bool wait) {
    const QByteArray lockPath = EncodeFileName(Path(FFolder, "History.lock"));
    int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Another process may hold the history for a task that waits for its user; give it a few
    // seconds rather than hanging without a word.
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int e = errno;
        if (e == EINTR)
            continue;
        if (e == EWOULDBLOCK && wait && attempt < 100) {
            ::usleep(50 * 1000);
            continue;
        }
        ::close(fd);
        errno = e;
        return false;
    }
    FLockFd = fd;
    return true;
}

void THistoryJournal::Unlock() {
    if (FLockFd >= 0) {
        ::flock(FLockFd, LOCK_UN);
        ::close(FLockFd);
    }
    FLockFd = -1;
}

bool THistoryJournal::LoadLocked(THistoryState& state, QString* error, bool later) {
    const QByteArray path = EncodeFileName(Path(FFolder, "History.journal"));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    {
        std::lock_guard lock(FSyncMutex);
        if (FFd >= 0)
            ::close(FFd);
        FFd = fd;
    }
    struct stat st {};
    ::fstat(fd, &st);
    QByteArray text;
    text.resize(st.st_size);
    qint64 got = 0;
    while (got < st.st_size) {
        const ssize_t n = ::pread(fd, text.data() + got, size_t(st.st_size - got), got);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        got += n;
    }
    text.truncate(got);
    // Cut a torn last line so that the next record does not run into it.
    const qsizetype lastNl = text.lastIndexOf('\n');
    if (lastNl + 1 != text.size()) {
        text.truncate(lastNl + 1);
        if (::ftruncate(fd, text.size()) != 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    if (text.isEmpty())
        WriteAll(QByteArray(kHeader));
    TParsed parsed;
    ReplayInto(text, state, parsed);
    if (state.BadHeader) {
        // Not ours to write into: records appended to it could not be read back either.
        if (error)
            *error = QStringLiteral("%1: unknown format").arg(DecodeFileName(path));
        std::lock_guard lock(FSyncMutex);
        ::close(FFd);
        FFd = -1;
        return false;
    }
    FNextSeq = parsed.MaxSeq + 1;
    if (parsed.TaskOpen)
        Reconcile(state, parsed);
    qint64 live = 0;
    for (const auto& cat : state.Catalogs)
        for (const auto& step : cat)
            live += qint64(step.Renames.size() + step.Moves.size() + step.Damage.size()) + 1;
    // A journal without checksums is rewritten with them before anything is appended.
    if (parsed.Version == 1 || parsed.Lines > 2 * live + 1000) {
        QByteArray compacted = CompactedText(state);
        if (later) {
            FCompactThread = std::thread([this, compacted = std::move(compacted)] {
                WriteCompacted(compacted);
                KnowFile();
                Unlock();
            });
            return true;
        }
        WriteCompacted(compacted);
    }
    KnowFile();
    return true;
}

void THistoryJournal::Reconcile(THistoryState& state, TParsed& parsed) {
    QByteArray out;
    for (auto& [seq, o] : parsed.Pending) {
        struct stat to {
        }, from{};
        const QString oFrom = o.From(), oTo = o.To();
        const bool toExists = LStat(oTo, to);
        const bool sameNode =
            toExists && quint64(to.st_dev) == o.Dev && quint64(to.st_ino) == o.Ino;
        const bool fromGone = !LStat(oFrom, from);
        const bool fromIsTo =
            fromGone ? false : toExists && from.st_ino == to.st_ino && from.st_dev == to.st_dev;
        // A case-only rename on a case-folding file system leaves "from" resolving to "to".
        const bool done = sameNode || (toExists && (fromGone || fromIsTo));
        auto& steps = state.Catalog(o.Kind);
        if (done && !steps.empty()) {
            o.Entry.Dev = o.Dev;
            o.Entry.Ino = o.Ino;
            steps.back().List(o.Entry.IsMove).push_back(o.Entry);
            AppendRecord(out, "K\t" + QByteArray::number(seq));
        } else {
            AppendRecord(out, "N\t" + QByteArray::number(seq));
            if (o.Entry.IsMove) {
                // A copy across file systems cut short leaves its hidden partial file behind.
                const int slash = oTo.lastIndexOf(QLatin1Char('/'));
                const QString part = oTo.left(slash + 1) + QLatin1Char('.') + oTo.mid(slash + 1) +
                                     QStringLiteral(".quillon-part");
                struct stat ps {};
                if (LStat(part, ps) && S_ISREG(ps.st_mode))
                    ::unlink(EncodeFileName(part).constData());
            }
        }
    }
    parsed.Pending.clear();
    // The interrupted task is closed as an aborted one: an empty new step is removed.
    if (parsed.TaskStepCatalog >= 0) {
        auto& steps = state.Catalogs[parsed.TaskStepCatalog];
        if (!steps.empty() && steps.back().Renames.empty() && steps.back().Moves.empty()) {
            steps.pop_back();
            AppendRecord(out, "X\t" + Kind(THistoryKind(parsed.TaskStepCatalog)));
        }
    }
    AppendRecord(out, "E");
    WriteAll(out);
    ::fdatasync(FFd);
    parsed.TaskOpen = false;
}

QByteArray THistoryJournal::CompactedText(const THistoryState& state) {
    QByteArray out(kHeader);
    qsizetype size = out.size();
    for (const auto& catalog : state.Catalogs)
        for (const auto& step : catalog)
            for (const auto* list : {&step.Renames, &step.Moves})
                for (const auto& e : *list)
                    size += e.Raw.size() + 16;
    out.reserve(size);
    for (int c = 0; c < 2; ++c) {
        for (const auto& step : state.Catalogs[c]) {
            AppendRecord(out, "A\t" + Kind(THistoryKind(c)) + '\t' + JournalEscape(step.Date));
            for (const auto* list : {&step.Renames, &step.Moves}) {
                for (const auto& e : *list) {
                    const qsizetype start = out.size();
                    out += "I\t" + Kind(THistoryKind(c)) + '\t';
                    // An entry still as read is written as read (the fields of a P record and
                    // an I record are the same).
                    if (!e.Raw.isEmpty())
                        out += e.Raw;
                    else
                        AppendEntry(out, e);
                    Seal(out, start);
                }
            }
            // The damage stays known: a compacted step must not pass for an intact one.
            for (const QString& what : step.Damage)
                AppendRecord(out, "D\t" + Kind(THistoryKind(c)) + '\t' + JournalEscape(what));
        }
    }
    return out;
}

void THistoryJournal::KnowFile() {
    struct stat st {};
    ::fstat(FFd, &st);
    FKnownSize = st.st_size;
    FKnownIno = st.st_ino;
}

void THistoryJournal::WriteCompacted(const QByteArray& out) {
    const QString target = Path(FFolder, "History.journal");
    const QByteArray tmp = EncodeFileName(target + QStringLiteral(".tmp"));
    int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(fd, out.constData() + done, size_t(out.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.constData());
            return;
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::rename(tmp.constData(), EncodeFileName(target).constData())) {
        ::close(fd);
        ::unlink(tmp.constData());
        return;
    }
    ::close(fd);
    int nfd = ::open(EncodeFileName(target).constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (nfd >= 0) {
        std::lock_guard lock(FSyncMutex);
        ::close(FFd);
        FFd = nfd;
    }
}

bool THistoryJournal::BeginTask(const QString& mode, THistoryState& state, bool* reloaded,
                                QString* error) {
    if (reloaded)
        *reloaded = false;
    WaitCompaction();
    if (FFd < 0 || FInTask) {
        if (error)
            *error = QStringLiteral("journal not open");
        return false;
    }
    if (!Lock(true)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    const bool present = LStat(Path(FFolder, "History.journal"), st);
    if (!present || quint64(st.st_ino) != FKnownIno || st.st_size != FKnownSize) {
        if (!LoadLocked(state, error)) {
            Unlock();
            return false;
        }
        if (reloaded)
            *reloaded = true;
    }
    FInTask = true;
    Append("B\t" + JournalEscape(mode));
    Flush();
    return true;
}

void THistoryJournal::EndTask() {
    if (!FInTask)
        return;
    Append("E");
    Sync();
    struct stat st {};
    if (::fstat(FFd, &st) == 0) {
        FKnownSize = st.st_size;
        FKnownIno = st.st_ino;
    }
    FInTask = false;
    Unlock();
}

void THistoryJournal::AddStep(THistoryKind kind, const QString& date) {
    Append("A\t" + Kind(kind) + '\t' + JournalEscape(date));
}

void THistoryJournal::DeleteLastStep(THistoryKind kind) {
    Append("X\t" + Kind(kind));
}

void THistoryJournal::ClearSteps(THistoryKind kind) {
    Append("Z\t" + Kind(kind));
}

quint64 THistoryJournal::Intend(THistoryKind kind, const QString& from, const QString& to,
                                const THistoryEntryView& entry) {
    struct stat st {};
    const bool known = LStat(from, st);
    return Intend(kind, from, to, known ? quint64(st.st_dev) : 0, known ? quint64(st.st_ino) : 0,
                  entry);
}

quint64 THistoryJournal::Intend(THistoryKind kind, const QString& from, const QString& to,
                                quint64 dev, quint64 ino, const THistoryEntryView& entry,
                                bool flush) {
    static const QString none;
    return AppendIntend(kind, none, from, none, to, dev, ino, entry, flush);
}

quint64 THistoryJournal::IntendIn(THistoryKind kind, const QString& folder, const QString& fromName,
                                  const QString& toName, quint64 dev, quint64 ino,
                                  const THistoryEntryView& entry, bool flush) {
    return AppendIntend(kind, folder, fromName, folder, toName, dev, ino, entry, flush);
}

quint64 THistoryJournal::AppendIntend(THistoryKind kind, const QString& fromFolder,
                                      const QString& from, const QString& toFolder,
                                      const QString& to, quint64 dev, quint64 ino,
                                      const THistoryEntryView& entry, bool flush) {
    // The record is made and sealed before the buffer is taken: the thread that renames (and
    // confirms) waits only for the copy. Numbers may then reach the file a little out of order,
    // which reading allows for.
    const quint64 seq = FNextSeq.fetch_add(1, std::memory_order_relaxed);
    thread_local QByteArray record;
    record.resize(0);
    {
        // One record per renamed file. A path is escaped character by character, so folder and
        // name escaped apart give the joined path's text.
        TRecordWriter w(record,
                        3 * (fromFolder.size() + from.size() + toFolder.size() + to.size()) +
                            3 * 24 + 16 + EntryMaxSize(entry));
        w.Text(kind == THistoryKind::Undo ? "P\tU\t" : "P\tR\t");
        w.Number(seq);
        w.Char('\t');
        w.Escaped(fromFolder);
        w.Escaped(from);
        w.Char('\t');
        w.Escaped(toFolder);
        w.Escaped(to);
        w.Char('\t');
        w.Number(dev);
        w.Char('\t');
        w.Number(ino);
        w.Char('\t');
        WriteEntry(w, entry);
    }
    Seal(record, 0);
    std::lock_guard lock(FBufferMutex);
    FBuffer += record;
    if (flush)
        FlushLocked();
    else
        AfterAppend();
    return seq;
}

void THistoryJournal::AppendSeqRecord(const char* tag, quint64 seq) {
    std::lock_guard lock(FBufferMutex);
    const qsizetype start = FBuffer.size();
    {
        TRecordWriter w(FBuffer, 32);
        w.Text(tag);
        w.Number(seq);
    }
    Seal(FBuffer, start);
    AfterAppend();
}

void THistoryJournal::Confirm(quint64 seq) {
    AppendSeqRecord("K\t", seq);
}

void THistoryJournal::Void(quint64 seq) {
    AppendSeqRecord("N\t", seq);
}

void THistoryJournal::Append(const QByteArray& record) {
    std::lock_guard lock(FBufferMutex);
    AppendRecord(FBuffer, record);
    AfterAppend();
}

void THistoryJournal::AfterAppend() {
    // Records may wait in the buffer, but not for long: the sync thread can only sync what has
    // been written.
    if (FBuffer.size() > 256 * 1024 || NowMs() - FLastFlushMs > 500)
        FlushLocked();
}

void THistoryJournal::Flush() {
    std::lock_guard lock(FBufferMutex);
    FlushLocked();
}

void THistoryJournal::FlushLocked() {
    if (FBuffer.isEmpty())
        return;
    WriteAll(FBuffer);
    FBuffer.resize(0); // keeps the capacity for the next records
    FLastFlushMs = NowMs();
}

void THistoryJournal::WriteAll(const QByteArray& data) {
    if (FFd < 0)
        return;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(FFd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // a full disk: the history loses this record, the files are not affected
        done += n;
    }
    FDirty.store(true, std::memory_order_release);
    FKnownSize += done;
}

void THistoryJournal::Sync() {
    Flush();
    std::lock_guard lock(FSyncMutex);
    if (FFd >= 0 && FDirty.exchange(false))
        ::fdatasync(FFd);
}

void THistoryJournal::SyncLoop() {
    std::unique_lock lock(FSyncMutex);
    while (!FStopSync) {
        FSyncCv.wait_for(lock, std::chrono::milliseconds(900));
        if (FFd >= 0 && FDirty.exchange(false))
            ::fdatasync(FFd);
    }
}

} // namespace quillon
