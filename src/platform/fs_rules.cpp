/*
 * Decides per file system whether names fold case, and applies the chosen rule set to names.
 * RulesForPath stats the path or its nearest existing ancestor and reads the statfs magic number,
 * plus the mount type from /proc/self/mountinfo for FUSE. It maps these through RulesForFsType and
 * caches the outcome per device under a mutex. NameKey and SameName compare names through the
 * program's own lower-case mapping under Windows rules, and the character and length checks differ
 * between the two sets.
 */
#include "platform/fs_rules.h"
#include "platform/file_names.h"

#include "core/text/case_mapping.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace quillon {

namespace {

constexpr unsigned long MsdosMagic = 0x4d44;     // vfat, msdos
constexpr unsigned long ExfatMagic = 0x2011BAB0; // exfat
constexpr unsigned long NtfsMagic = 0x5346544e;  // ntfs, ntfs3
constexpr unsigned long CifsMagic = 0xFF534D42;
constexpr unsigned long Smb2Magic = 0xFE534D42;
constexpr unsigned long SmbMagic = 0x517B;
constexpr unsigned long FuseMagic = 0x65735546; // fuse and fuseblk

// The mount type of a FUSE device ("fuseblk", "fuse.sshfs", ...) from /proc/self/mountinfo.
QString FuseTypeOf(dev_t dev) {
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The third field of a mountinfo line is the device as major:minor, and the file system type
    // is the field right after the lone "-" separator. For example, "36 35 0:45 / /mnt/x rw -
    // fuseblk /dev/sdb1 rw" gives "fuseblk".
    const QByteArray wanted = QByteArray::number(major(dev)) + ':' + QByteArray::number(minor(dev));
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3 || fields[2] != wanted)
            continue;
        const qsizetype dash = fields.indexOf("-");
        if (dash >= 0 && dash + 1 < fields.size())
            return QString::fromUtf8(fields[dash + 1]);
    }
    return {};
}

} // namespace

TFsRules RulesForFsType(unsigned long magic, QStringView fuseType) {
    switch (magic) {
    case MsdosMagic:
    case ExfatMagic:
    case NtfsMagic:
    case CifsMagic:
    case Smb2Magic:
    case SmbMagic:
        return TFsRules::Windows;
    case FuseMagic:
        // Block-device FUSE mounts are ntfs-3g and exfat-fuse in practice.
        if (fuseType == u"fuseblk" || fuseType.contains(u"ntfs") || fuseType.contains(u"exfat"))
            return TFsRules::Windows;
        return TFsRules::Posix;
    default:
        return TFsRules::Posix;
    }
}

TFsRules RulesForPath(const QString& path) {
    // The nearest existing ancestor decides (a planned target usually does not exist yet).
    QString p = path;
    struct stat st;
    QByteArray native = EncodeFileName(p);
    while (::stat(native.constData(), &st) != 0) {
        const QString parent = QFileInfo(p).path();
        // QFileInfo::path stops at "/" for absolute paths and at "." for relative ones, so
        // reaching either without a match means nothing of the path exists. Example:
        // /mnt/usb/new/a.txt walks up to /mnt/usb when only that exists.
        if (parent == p || parent.isEmpty() || parent == QStringLiteral("."))
            return TFsRules::Posix;
        p = parent;
        native = EncodeFileName(p);
    }
    static QMutex lock;
    static QHash<quint64, TFsRules> cache;
    const quint64 dev = quint64(st.st_dev);
    {
        QMutexLocker l(&lock);
        const auto it = cache.constFind(dev);
        if (it != cache.constEnd())
            return *it;
    }
    struct statfs fs;
    TFsRules rules = TFsRules::Posix;
    // statfs runs outside the lock, so two threads may both work out one device's rules; both then
    // insert the same value.
    if (::statfs(native.constData(), &fs) == 0) {
        const unsigned long magic = static_cast<unsigned long>(fs.f_type);
        rules = RulesForFsType(magic, magic == FuseMagic ? FuseTypeOf(st.st_dev) : QString());
    }
    QMutexLocker l(&lock);
    cache.insert(dev, rules);
    return rules;
}

QString NameKey(QStringView name, TFsRules rules) {
    return rules == TFsRules::Windows ? LowerCaseEx(name) : name.toString();
}

bool SameName(QStringView a, QStringView b, TFsRules rules) {
    if (a.size() != b.size())
        return false;
    if (rules == TFsRules::Posix)
        return a == b;
    // Characters are mapped one by one after the length check, so two names match only when every
    // position maps to the same character.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (LowerCaseEx(a[i]) != LowerCaseEx(b[i]))
            return false;
    return true;
}

bool IsInvalidNameChar(QChar c, TFsRules rules) {
    const char16_t u = c.unicode();
    // Codes below 32 cover NUL and every control code, which are invalid under both rule sets.
    if (u < 32 || u == u'/')
        return true;
    if (rules == TFsRules::Posix)
        return false;
    switch (u) {
    case u'"':
    case u'*':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
        return true;
    default:
        return false;
    }
}

bool HasInvalidNameChars(QStringView name, TFsRules rules) {
    for (QChar c : name)
        if (IsInvalidNameChar(c, rules))
            return true;
    return false;
}

bool IsNameTooLong(QStringView name, TFsRules rules) {
    // Windows counts UTF-16 units and POSIX counts UTF-8 bytes: 200 times "ä" is 200 units but 400
    // bytes, so only POSIX rejects it.
    if (rules == TFsRules::Windows)
        return name.size() > 255;
    return name.toUtf8().size() > 255;
}

bool IsPathTooLong(QStringView fullPath, TFsRules rules) {
    // Linux's path limit holds on every file system it mounts.
    Q_UNUSED(rules);
    return fullPath.toUtf8().size() >= 4096;
}

} // namespace quillon
