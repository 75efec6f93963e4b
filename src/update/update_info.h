#pragma once

#include "update/version_info.h"

#include <QString>
#include <QStringList>

// The update information file: the newest version and its release notes in German and English.
//   <UpdateInfo>
//     <Version><Major/><Minor/><Release/></Version>
//     <Changelog><De><TStringList><DefinedProperties>Base64</...></...></De><En>...</En></Changelog>
//   </UpdateInfo>
namespace quillon {

enum class TUpdateState { updNoInfo, updAvailable, updNotAvailable };

class TUpdateInfo {
public:
    // Any root name is accepted. Text that is empty or not XML leaves the version not valid and
    // both note lists empty.
    void LoadFromString(const QString& AContent);

    // updAvailable when the file names a version above ARunning. A file without a version
    // never offers an update (its placeholder 1.0.0 would outrank a 0.x build).
    TUpdateState GetUpdateState(const TVersionInfoRec& ARunning) const;

    TVersionInfoRec FVersionInfo;
    QStringList FStringsDe;
    QStringList FStringsEn;
};

} // namespace quillon
