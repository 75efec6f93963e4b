#pragma once

#include "core/text/enum_names.h"

#include <QString>
#include <QStringView>

namespace quillon {

// What a tag string yields when a part it names has no value.
inline const QString IncompleteMetaDataText = QStringLiteral("###IncompleteMetaData###");

enum class TMetaDataType { mdtExifDate, mdtExif, mdtImage, mdtAudio, mdtIptc };
QUILLON_ENUM_NAMES(TMetaDataType, "mdtExifDate", "mdtExif", "mdtImage", "mdtAudio", "mdtIptc");

// Replaces what may not stand in a file name: codes 0-31 by "_", " * / : < > ? \ | by "-".
QString EnsureValidChars(QStringView AStr);

// Base of every reader. Readers never throw and never report: a failure is "no data".
class TMetaBase {
public:
    virtual ~TMetaBase() = default;

    // Looks ATag up among the reader's part identifiers (case matters).
    virtual bool TryGetTagValue(const QString& ATag, QString& AValue) const = 0;
    virtual bool IsNoneTag(const QString& ATag) const = 0;
    virtual void Reset() { HasTagInfo = false; }

    // Evaluates a tag string such as "ipWidth:x:ipHeight:"; IncompleteMetaDataText as soon as
    // a named part other than the none part is empty.
    QString GetTaggedStr(const QString& ATagStr) const;

    static QString EnsureValidChars(QStringView AStr) { return quillon::EnsureValidChars(AStr); }

    bool HasTagInfo = false;

protected:
    TMetaBase() = default;
    TMetaBase(const TMetaBase&) = default;
    TMetaBase& operator=(const TMetaBase&) = default;
};

// A reader over one part enumeration (member 0 is the none part).
template <typename TPart> class TPartReader : public TMetaBase {
public:
    virtual QString GetPartValue(TPart APart) const = 0;

    bool TryGetTagValue(const QString& ATag, QString& AValue) const override {
        for (TPart p : EnumValues<TPart>()) {
            if (ATag == EnumToName(p)) {
                AValue = GetPartValue(p);
                return true;
            }
        }
        return false;
    }
    bool IsNoneTag(const QString& ATag) const override {
        return ATag == EnumToName(static_cast<TPart>(0));
    }

    static QString GetEnumName(TPart APart) { return EnumToName(APart); }
    static TPart GetEnumValue(QStringView AName, TPart AFallback) {
        return EnumFromName<TPart>(AName, AFallback);
    }
    static bool IsEnumName(QStringView AName) { return EnumFromName<TPart>(AName).has_value(); }
};

} // namespace quillon
