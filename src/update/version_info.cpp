/*
 * Turns versions into one comparable number and into text, parses stored version text, and reads
 * the build's version once. Value is what every comparison in the update check uses.
 * ParseVersionText and RunningVersion both fall back to the initial record, which is not valid and
 * reads 1.0.0.
 */
#include "update/version_info.h"

#include "persistence/stored_encodings.h"

#include <QVersionNumber>

namespace quillon {

// For example, 4.0.1 gives 4,000,001. The order holds only while minor and release stay below
// 1000.
qint64 TVersionInfoRec::Value() const {
    return qint64(MajorVersion) * 1000000 + qint64(MinorVersion) * 1000 + ReleaseVersion;
}

QString TVersionInfoRec::Text() const {
    return QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(ReleaseVersion);
}

TVersionInfoRec ParseVersionText(const QString& AText) {
    QString text = AText;
    // For example, "4.0.1." becomes "4\n0\n1\n", which splits into three parts. "4.0" gives two
    // parts and so the initial record.
    text.replace(u'.', u'\n');
    // Split as a line list does: a final separator adds no empty part.
    const QStringList parts = SplitLines(text);
    TVersionInfoRec r;
    if (parts.size() != 3)
        return r;
    r.Valid = true;
    const int defaults[3] = {1, 0, 0};
    int* fields[3] = {&r.MajorVersion, &r.MinorVersion, &r.ReleaseVersion};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        *fields[i] = ok ? v : defaults[i];
    }
    return r;
}

const TVersionInfoRec& RunningVersion() {
    // A function-local static, built on the first call. QVersionNumber gives 0 for segments that
    // are absent, so "4.1" reads as 4.1.0.
    static const TVersionInfoRec version = [] {
        TVersionInfoRec r;
#ifdef QUILLON_VERSION
        const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(QUILLON_VERSION));
        if (!v.isNull()) {
            r.Valid = true;
            r.MajorVersion = v.majorVersion();
            r.MinorVersion = v.minorVersion();
            r.ReleaseVersion = v.microVersion();
        }
#endif
        return r;
    }();
    return version;
}

} // namespace quillon
