/*
 * Computes the per-item values that actions put into names, only reading the item: name-part
 * values, the Base64 form of name lists, and parent-folder, item-date, file-size and today's-date
 * values. GetNamePartValue first maps a TPartKind to one of four metadata readers by its offset
 * within a contiguous block of the enumeration. Failing that, it tries a date reference built from
 * a source and a form, and finally a folder level of the new path. Date values pass through
 * TDateTimeInfo and then GetTaggedDateStr or GetDatePartStrings.
 */
#include "core/operations/special_values.h"

#include "core/items/source_info.h"
#include "core/text/text_utils.h"
#include "metadata/meta_info.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// Indexed by the Part field of a TNamePartDateRef, so that field must stay below eight, the number
// of entries here.
constexpr TDateTimePartLong kLongParts[] = {
    TDateTimePartLong::dplYear,   TDateTimePartLong::dplNameOfMonth, TDateTimePartLong::dplMonth,
    TDateTimePartLong::dplDay,    TDateTimePartLong::dplNameOfDay,   TDateTimePartLong::dplHour,
    TDateTimePartLong::dplMinute, TDateTimePartLong::dplSecond};

// For None, and for a photo without EXIF date metadata, d stays default-constructed. The caller
// detects this through Exists().
TDateTimeInfo ItemDate(const TSourceInfo& item, TNamePartDateSource source) {
    TDateTimeInfo d;
    switch (source) {
    case TNamePartDateSource::PhotoDate:
        if (item.MetaInfo().AreMetaDataAvailable(TMetaDataType::mdtExifDate))
            d = item.MetaInfo().PhotoDate();
        break;
    case TNamePartDateSource::Creation:
        d.FDateTime = DateTimeFromQDateTime(item.Created());
        break;
    case TNamePartDateSource::Modification:
        d.FDateTime = DateTimeFromQDateTime(item.LastModified());
        break;
    case TNamePartDateSource::Today:
        d.FDateTime = DateTimeFromQDateTime(QDateTime::currentDateTime());
        break;
    case TNamePartDateSource::None:
        break;
    }
    return d;
}

// A reader without tag info yields an empty string instead of asking it for a part value.
template <typename TReader, typename TPart> QString ReaderValue(const TReader& reader, TPart part) {
    return reader.HasTagInfo ? reader.GetPartValue(part) : QString();
}

} // namespace

QString GetNamePartValue(const TSourceInfo& AItem, TPartKind AKind, const QString& ANewPath) {
    const int k = static_cast<int>(AKind);
    const TMetaInfo& meta = AItem.MetaInfo();
    const int image = static_cast<int>(TPartKind::ptImageWidth);
    const int audio = static_cast<int>(TPartKind::ptAudioArtist);
    const int exif = static_cast<int>(TPartKind::ptExifCameraMake);
    const int iptc = static_cast<int>(TPartKind::ptIptcObjectName);
    const int dates = static_cast<int>(TPartKind::ptExifDate);
    // TPartKind is laid out in consecutive blocks: image, audio, EXIF, IPTC, then dates. The first
    // kind of each block maps to reader part value 1; for example, ptImageWidth gives k - image +
    // 1 = 1.
    if (k >= image && k < audio)
        return ReaderValue(meta.Image(), static_cast<TImagePart>(k - image + 1));
    if (k >= audio && k < exif)
        return ReaderValue(meta.Audio(), static_cast<TAudioInfoPart>(k - audio + 1));
    if (k >= exif && k < iptc)
        return ReaderValue(meta.Exif(), static_cast<TExifPart>(k - exif + 1));
    if (k >= iptc && k < dates) {
        // The IPTC enumeration has its two date parts after the object name.
        const int offset = k - iptc;
        // Offset 0 maps to part 1, offset 1 to part 4 and offset 2 to part 5, so parts 2 and 3 are
        // never reached from here.
        return ReaderValue(meta.Iptc(), static_cast<TIptcPart>(offset == 0 ? 1 : offset + 3));
    }
    const TNamePartDateRef ref = GetNamePartDateRef(AKind);
    // A date reference with form None returns empty without reading the item's date. So does a
    // date source that has no date.
    if (ref.Source != TNamePartDateSource::None) {
        if (ref.Form == TNamePartDateForm::None)
            return {};
        const TDateTimeInfo d = ItemDate(AItem, ref.Source);
        if (!d.Exists())
            return {};
        const TDateTimeInfo::TStringInfo s = GetDatePartStrings(d, kLongParts[ref.Part]);
        return ref.Form == TNamePartDateForm::Long ? s.LongFormat : s.ShortFormat;
    }
    // Kinds above ptParentFolder select a folder level of ANewPath. ptParentFolder + 1 gives level
    // 1, and ptParentFolder + 2 gives level 2.
    if (k > static_cast<int>(TPartKind::ptParentFolder))
        return GetFolderLevelName({ANewPath}, k - static_cast<int>(TPartKind::ptParentFolder));
    return {};
}

// Uses the item's own new path. A worker that computes new names passes its own path to the
// three-argument overload instead.
QString GetNamePartValue(const TSourceInfo& AItem, TPartKind AKind) {
    return GetNamePartValue(AItem, AKind, AItem.NewPath());
}

QStringList DecodeNameList(const QString& AData) {
    QString data = AData;
    // Everything from the last colon on is cut off before decoding. A string without a colon is
    // decoded whole.
    const qsizetype colon = data.lastIndexOf(u':');
    if (colon >= 0)
        data.truncate(colon);
    const QByteArray bytes = QByteArray::fromBase64(data.toLatin1());
    if (bytes.isEmpty())
        return {};
    // Compiled once. CR LF is listed first, so the pair counts as one break and not two.
    static const QRegularExpression lineBreak(u"\r\n|\n|\r"_s);
    // Latin-1 maps every byte to exactly one character, so no byte sequence fails to convert.
    QStringList lines = QString::fromLatin1(bytes).split(lineBreak);
    // A trailing line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString EncodeNameList(const QStringList& ALines) {
    // Joins with CR LF and no trailing break, then takes Base64 of the Latin-1 bytes; this mirrors
    // DecodeNameList.
    return QString::fromLatin1(ALines.join(u"\r\n"_s).toLatin1().toBase64());
}

QString GetParentFolderValue(const QString& AFolderPath, const QString& AData,
                             QString* AFolderName) {
    // The suffix is what precedes the last colon, and the level is what follows the first colon.
    // For example, "_x:2" gives suffix "_x" and level 2. "_x:abc" and "a:b:3" both fall back to
    // level 1, because "abc" and "b:3" do not parse. Without a colon the whole of AData is the
    // suffix and the level is 1.
    QString suffix = AData;
    int level = 1;
    if (AData.contains(u':')) {
        suffix = CopyBeforeLastDelim(AData, u':');
        bool ok = false;
        const int n = CopyAfterFirstDelim(AData, u':').trimmed().toInt(&ok);
        level = ok ? n : 1;
    }
    const QString name = GetFolderLevelName({AFolderPath}, level);
    // The bare name is reported separately, so a caller can see an empty folder name even when the
    // suffix makes the result non-empty.
    if (AFolderName)
        *AFolderName = name;
    return name + suffix;
}

QString GetItemDateValue(const TSourceInfo& AItem, bool ACreated, const QString& AData) {
    TDateTimeInfo d;
    // ACreated selects the creation time; otherwise the last-modified time is used.
    d.FDateTime = DateTimeFromQDateTime(ACreated ? AItem.Created() : AItem.LastModified());
    return GetTaggedDateStr(d, AData);
}

QString GetFileSizeValue(const TSourceInfo& AItem, const QString& AData) {
    if (AItem.FIsFolder)
        return {};
    return FormatFileSizeTagged(AItem.FSize, AData);
}

QString GetTodaysDateValue(const QString& AData) {
    TDateTimeInfo d;
    d.FDateTime = DateTimeFromQDateTime(QDateTime::currentDateTime());
    return GetTaggedDateStr(d, AData);
}

} // namespace quillon
