#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// The undo and redo history on disk, shared by the desktop program and quillon-cli.
//
// The file "History.journal" in the data folder is an append-only log: text, one record per
// line, fields separated by TAB. Text fields are the exact bytes of the names (see
// EncodeFileName; UTF-8 for every name that is valid UTF-8) and escape "\" as "\\", TAB as "\t", LF
// as "\n" and CR as "\r". The first line is "QUILLON-HISTORY<TAB>2". Every record ends in TAB and
// the CRC-32 of the bytes before that TAB as eight lower-case hex digits, so a damaged record is
// found, not misread. Records (C is the catalog, "U" undo or "R" redo; O is the operation type, "R"
// rename or "M" move):
//
//   B <mode>                 a task begins (mode "rename", "undo" or "redo")
//   A C <date>               a new step (one empty list per operation type) on catalog C
//   X C                      the last step of C is deleted
//   Z C                      every step of C is deleted
//   P C <seq> <from> <to> <dev> <ino> <entry...>
//                            the file <from> is about to become <to>; if it does, <entry> joins
//                            the last step of C. Written and handed to the kernel before the
//                            file is touched, so a killed process loses no step
//   K <seq>                  step <seq> happened
//   N <seq>                  step <seq> did not happen
//   I C <entry...>           an entry that happened (written when the journal is compacted)
//   E                        the task has ended; steps still open did not happen
//   D C <text>               the last step of C is damaged: <text> could not be read back
//
// entry = O, folder flag (0/1), current folder, current name, new name, previous (target)
// folder, undo folder, redo folder, previous name, new extension, move target folder, move
// sub-folder, move requested (0/1), size. A folder field that equals the current folder is
// written as "\=".
//
// Tasks are serialised between processes by an exclusive flock on the file, held from B to E;
// the file is only ever written under that lock. A task whose B has no E was interrupted: the
// next process that loads the journal reconciles each open P with the disk (done when <to>
// exists and is the recorded inode, or when <from> is gone and <to> exists), closes the task as
// aborted and appends the outcome. Records are synced with fdatasync at least every second
// while a task runs and at its end. A torn last line (a write cut short) is cut off on load.
//
// A record whose checksum or form is wrong is damage: it is named ("#" and its line number, with
// the paths it still seems to show) in the last step of each catalog at that point, since that is
// where a lost record would have gone; a step written by a task with damage also names every
// step left open, whose outcome the lost records would have told. The rest still loads, so what
// is intact can be undone. A journal of version 1 (no checksums, written before) is read with
// the form checks alone and rewritten as version 2; one with another or no header is refused
// untouched.
namespace quillon {

enum class THistoryKind { Undo = 0, Redo = 1 };

// One history copy as the journal keeps it (the fields of a decoupled item that a later undo or
// redo needs).
struct THistoryEntry {
    bool IsMove = false;
    bool IsFolder = false;
    QString CurrPath;
    QString CurrName;
    QString NewName;
    QString PrevPath;
    QString UndoPath;
    QString RedoPath;
    QString PrevName;
    QString NewExtension;
    QString MoveNewPath;
    QString MoveSubFolder;
    bool MoveProceed = false;
    qint64 Size = 0;
    // Device and inode of the file as its step recorded them (0 when unknown); not part of the
    // entry's fields, taken from the step's P record.
    quint64 Dev = 0, Ino = 0;
    // An entry read from the journal keeps its text fields as the journal holds them until
    // they are asked for (DecodeHistoryEntries): most runs drop the older steps unread. The view
    // points into the journal text its state or list keeps; empty once decoded.
    QByteArrayView Raw;
};

// An entry's fields as views, for writing it without copying its texts. An entry converts to
// one (which lives no longer than the entry).
struct THistoryEntryView {
    THistoryEntryView() = default;
    THistoryEntryView(const THistoryEntry& entry);
    bool IsMove = false;
    bool IsFolder = false;
    bool MoveProceed = false;
    qint64 Size = 0;
    QStringView CurrPath, CurrName, NewName, PrevPath, UndoPath, RedoPath, PrevName, NewExtension,
        MoveNewPath, MoveSubFolder;
};

// Decodes the text fields of the entries read from the journal (in order: a field that
// repeats the one before shares its text). Entries made in memory are left as they are.
void DecodeHistoryEntries(std::vector<THistoryEntry>& entries);

struct THistoryStepData {
    QString Date;
    // What of this step could not be read back (empty when intact).
    QStringList Damage;
    std::vector<THistoryEntry> Renames;
    std::vector<THistoryEntry> Moves;
    std::vector<THistoryEntry>& List(bool isMove) { return isMove ? Moves : Renames; }
    const std::vector<THistoryEntry>& List(bool isMove) const { return isMove ? Moves : Renames; }
};

struct THistoryState {
    std::vector<THistoryStepData> Catalogs[2]; // indexed by THistoryKind
    // The journal text the entries' undecoded fields point into.
    QByteArray Text;
    // Every damaged record of the file, as named in the steps.
    QStringList Damage;
    // The first line is not a header this program can read: nothing else was read.
    bool BadHeader = false;
    std::vector<THistoryStepData>& Catalog(THistoryKind k) { return Catalogs[int(k)]; }
};

class THistoryJournal {
public:
    THistoryJournal();
    ~THistoryJournal();
    THistoryJournal(const THistoryJournal&) = delete;
    THistoryJournal& operator=(const THistoryJournal&) = delete;

    static QString FileName();

    // Opens (creating if needed) the journal in `folder`, reconciles an interrupted task and
    // fills `state`. False with `error` set when the folder or file cannot be used.
    bool Open(const QString& folder, THistoryState& state, QString* error = nullptr);
    bool IsOpen() const { return FFd >= 0; }
    void Close();
    // Lets go of the files as a killed process would: no end record, nothing flushed.
    void AbandonForTest();

    // Takes the exclusive lock for a task. If another process wrote the journal since this one
    // last read it, `state` is reloaded and `reloaded` set. False if the lock cannot be had.
    bool BeginTask(const QString& mode, THistoryState& state, bool* reloaded = nullptr,
                   QString* error = nullptr);
    // Writes E, syncs and releases the lock.
    void EndTask();
    bool InTask() const { return FInTask; }

    void AddStep(THistoryKind kind, const QString& date);
    void DeleteLastStep(THistoryKind kind);
    void ClearSteps(THistoryKind kind);
    // Records a step before the file is touched; returns its sequence number. The record reaches
    // the kernel before this returns.
    quint64 Intend(THistoryKind kind, const QString& from, const QString& to,
                   const THistoryEntryView& entry);
    // The same when the caller has already looked at <from> (device and inode; 0 if unknown).
    // With `flush` false the record waits in the buffer: the caller must Flush before it
    // touches the file (used to hand a batch of records to the kernel in one write).
    quint64 Intend(THistoryKind kind, const QString& from, const QString& to, quint64 dev,
                   quint64 ino, const THistoryEntryView& entry, bool flush = true);
    // The same with both paths given as folder and name (the record is the same), so a caller
    // need not build the joined paths.
    quint64 IntendIn(THistoryKind kind, const QString& folder, const QString& fromName,
                     const QString& toName, quint64 dev, quint64 ino,
                     const THistoryEntryView& entry, bool flush);
    void Confirm(quint64 seq);
    void Void(quint64 seq);

    // Hands buffered records to the kernel / and to the disk.
    void Flush();
    void Sync();
    // Records may be added from two threads of one task (a renamer prepares the next batch
    // while it renames the current one); the buffer is guarded and the numbering atomic.

    // Parses journal text into a state (no reconciliation); exposed for tests.
    static void Replay(const QByteArray& text, THistoryState& state);

private:
    struct TOpen {
        THistoryKind Kind;
        // The paths as the record holds them; they view the journal text being replayed,
        // which outlives the replay and the reconciliation after it.
        QByteArrayView FromBytes, ToBytes;
        quint64 Dev = 0, Ino = 0;
        THistoryEntry Entry;
        QString From() const;
        QString To() const;
    };
    struct TParsed {
        bool TaskOpen = false;
        QString TaskMode;
        int TaskStepCatalog = -1; // catalog that got the task's A record
        std::map<quint64, TOpen> Pending;
        quint64 MaxSeq = 0;
        qint64 Lines = 0;
        int Version = 0;
        bool TaskDamaged = false;
        bool EndedTask = false; // the record just read closed a task
        // Whether each step (by the order of its A record) is still there at the end of the
        // file, and the steps of each catalog as the replay has them; empty where not known.
        std::vector<char> LiveSteps;
        std::vector<int> StepIds[2];
        int NextStep = 0;
    };
    static std::vector<char> FindLiveSteps(const QByteArray& text, qsizetype pos);
    static void ReplayInto(const QByteArray& text, THistoryState& state, TParsed& parsed);
    // `later`: a compaction is left to a thread of its own (see FCompactThread).
    // Applies one record; false when it is not well formed.
    static bool ReplayRecord(QByteArrayView record, THistoryState& state, TParsed& parsed);
    bool LoadLocked(THistoryState& state, QString* error, bool later = false);
    void Reconcile(THistoryState& state, TParsed& parsed);
    // The compacted journal: taken from the state at once, written (and put in place of the
    // journal) by WriteCompacted.
    static QByteArray CompactedText(const THistoryState& state);
    void WriteCompacted(const QByteArray& text);
    void WaitCompaction();
    // Takes the journal's current size and inode as the state this process knows.
    void KnowFile();
    // Appends one record (without its checksum and line end) to the buffer.
    void Append(const QByteArray& record);
    // A record that only names a step by its sequence number ("K" done, "N" voided).
    void AppendSeqRecord(const char* tag, quint64 seq);
    void AfterAppend(); // flushes when the buffer is large or old; FBufferMutex held
    void FlushLocked();
    quint64 AppendIntend(THistoryKind kind, const QString& fromFolder, const QString& from,
                         const QString& toFolder, const QString& to, quint64 dev, quint64 ino,
                         const THistoryEntryView& entry, bool flush);
    void WriteAll(const QByteArray& data);
    bool Lock(bool wait);
    void Unlock();
    void SyncLoop();

    QString FFolder;
    std::atomic<int> FFd{-1};
    // A compaction decided when the journal is opened is written here while the caller goes on
    // (loading a large history, setting up a task). It holds the lock until the new file is in
    // place; everything that takes the lock or closes the journal waits for it first, and
    // records are only written inside a task.
    std::thread FCompactThread;
    int FLockFd = -1;
    bool FInTask = false;
    std::atomic<quint64> FNextSeq{1};
    qint64 FKnownSize = 0;
    quint64 FKnownIno = 0;
    QByteArray FBuffer;
    qint64 FLastFlushMs = 0;
    std::mutex FBufferMutex; // FBuffer and the writes of buffered records

    std::mutex FSyncMutex;
    std::condition_variable FSyncCv;
    std::atomic<bool> FDirty{false};
    bool FStopSync = false;
    std::thread FSyncThread;
};

// Escaping used by the journal's text fields (exposed for tests). Escaped bytes of a name that
// is not UTF-8 are written as those bytes and read back as the same escapes.
QByteArray JournalEscape(const QString& text);
QString JournalUnescape(QByteArrayView field);
// The checksum that closes every record.
quint32 JournalChecksum(QByteArrayView bytes);

} // namespace quillon
