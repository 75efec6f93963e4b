#pragma once

#include <QString>
#include <QtGlobal>

// Version numbers as the update check compares them.
namespace quillon {

struct TVersionInfoRec {
    bool Valid = false;
    int MajorVersion = 1;
    int MinorVersion = 0;
    int ReleaseVersion = 0;

    // Major x 1,000,000 + minor x 1,000 + release.
    qint64 Value() const;
    // "4.0.1"
    QString Text() const;
};

// "." separates the three numbers; any other count gives the initial record (not valid, 1.0.0).
// A part that is not a number reads as 1, 0 and 0 respectively.
TVersionInfoRec ParseVersionText(const QString& AText);

// The version of the running program (the build's project version), read once.
const TVersionInfoRec& RunningVersion();

} // namespace quillon
