/*
 * Unit tests for the metadata holder and its per-kind info types. They cover how tag strings such
 * as "ipWidth:x:ipHeight:" are split on colons, with each token either looked up as a part
 * identifier or copied as literal text. They also cover how a missing value turns the whole result
 * into the incomplete marker, how holders copy, and which rows the name/value lists build. A
 * second suite loads the shipped language file and checks that every registered metadata text has
 * a non-empty English entry. Expected texts are German unless a language is set, as in that last
 * test.
 */
#include "metadata/meta_info.h"
#include "translation/language_manager.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(MetaModel, EmptyHolderIsOnePointerAndHasNoData) {
    // Pins the holder's size to one pointer, so the per-kind data must live behind it; adding a
    // direct data member breaks the build here.
    static_assert(sizeof(TMetaInfo) == sizeof(void*));
    TMetaInfo info;
    // Every metadata kind must report unavailable on a fresh holder; the streamed enumerator name
    // shows which kind failed.
    for (auto t : EnumValues<TMetaDataType>())
        EXPECT_FALSE(info.AreMetaDataAvailable(t)) << EnumToName(t).toStdString();
    EXPECT_FALSE(info.PhotoDate().Exists());
    // With no data, a tag string naming real parts yields the incomplete marker instead of a bare
    // "x". A string naming only the none part yields an empty string.
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtImage, QStringLiteral("ipWidth:x:ipHeight:")),
              IncompleteMetaDataText);
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtImage, QStringLiteral("ipNone:")), QString());
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtAudio, QStringLiteral("aipTrack:")),
              IncompleteMetaDataText);
}

TEST(MetaModel, TagStringEvaluation) {
    TImageInfo image;
    image.Width = QStringLiteral("1920");
    image.Height = QStringLiteral("1080");
    // Each case pairs a tag string with its expected result. Tokens are separated by ':', known
    // identifiers resolve against the image parts, and any other token is copied literally.
    struct Case {
        const char* tags;
        const char* expected;
    } cases[] = {
        {"ipWidth:x:ipHeight:", "1920x1080"},
        {"ipWidth:x:ipHeight", "1920x1080"}, // the last ":" may be missing
        {"ipwidth:", "ipwidth"},             // identifiers are case-sensitive
        {"ipWidth::ipHeight:", "19201080"},  // an empty token adds nothing
        {"ipNone:", ""},                     // the none part is never incomplete
        {"ipBitDepth:", "###IncompleteMetaData###"},
        {"a:ipWidth:b:ipDpiX:", "###IncompleteMetaData###"},
        {"", ""},
    };
    // The tag string is streamed on failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(image.GetTaggedStr(QString::fromUtf8(c.tags)), QString::fromUtf8(c.expected))
            << c.tags;
}

TEST(MetaModel, FlashTextIsNeverIncompleteAndTranslated) {
    TExifInfo exif;
    // An unset flag still produces a text, so this part never counts as incomplete.
    EXPECT_EQ(exif.GetTaggedStr(QStringLiteral("epFlashFired:")),
              QStringLiteral("Blitz nicht verwendet"));
    exif.FlashFired = true;
    EXPECT_EQ(exif.GetTaggedStr(QStringLiteral("epFlashFired:")),
              QStringLiteral("Blitz verwendet"));
}

TEST(MetaModel, EnumerationIdentifiers) {
    // Lookup works by enumerator spelling. GetEnumValue ignores case ("IPTCITY" finds iptCity) and
    // returns the given default for unknown text. IsEnumName rejects an identifier from another
    // type's enumeration.
    EXPECT_EQ(TExifInfo::GetEnumName(TExifPart::epUserComment), QStringLiteral("epUserComment"));
    EXPECT_EQ(TIptcInfo::GetEnumValue(u"IPTCITY", TIptcPart::iptNone), TIptcPart::iptCity);
    EXPECT_EQ(TIptcInfo::GetEnumValue(u"nothing", TIptcPart::iptSource), TIptcPart::iptSource);
    EXPECT_TRUE(TAudioInfo::IsEnumName(u"aipBitrate"));
    EXPECT_FALSE(TImageInfo::IsEnumName(u"epNone"));
    // EnumCount reports 13 IPTC members, so adding or removing one must update this.
    EXPECT_EQ(EnumCount<TIptcPart>(), 13);
    EXPECT_EQ(EnumToName(TMetaDataType::mdtIptc), QStringLiteral("mdtIptc"));
}

TEST(MetaModel, TrackIsPaddedToTwoCharacters) {
    TAudioInfo a;
    // A single digit gains a leading zero, while two or more digits and the empty string pass
    // unchanged. Track(), GetPartValue and a copy all hold that padded form.
    for (auto [stored, shown] : {std::pair{"7", "07"}, {"12", "12"}, {"", ""}, {"123", "123"}}) {
        a.FTrack = QString::fromUtf8(stored);
        EXPECT_EQ(a.Track(), QString::fromUtf8(shown));
        EXPECT_EQ(a.GetPartValue(TAudioInfoPart::aipTrack), QString::fromUtf8(shown));
        TAudioInfo copy;
        a.CopyValuesTo(copy);
        // The copy's raw field receives the padded value, so padding happens on copy and not only
        // on display.
        EXPECT_EQ(copy.FTrack, QString::fromUtf8(shown));
    }
}

TEST(MetaModel, EnsureValidCharsReplacesForbiddenCharacters) {
    // Each of the nine listed characters becomes '-'. Tabs and other control characters below 0x20
    // become '_', and non-ASCII letters, blanks and dots survive.
    EXPECT_EQ(EnsureValidChars(u"a\"b*c/d:e<f>g?h\\i|j"), QStringLiteral("a-b-c-d-e-f-g-h-i-j"));
    EXPECT_EQ(EnsureValidChars(u"x\ty\u0001z\u001f"), QStringLiteral("x_y_z_"));
    EXPECT_EQ(EnsureValidChars(u"Straße ä.txt"), QStringLiteral("Straße ä.txt"));
}

TEST(MetaModel, CopyKeepsEveryValueAndIsIndependent) {
    TMetaInfo a;
    a.EditExif().HasTagInfo = true;
    a.EditExif().CameraMake = QStringLiteral("Canon");
    a.EditIptc().HasTagInfo = true;
    a.EditIptc().SetValue(TIptcPart::iptCity, QStringLiteral("Rom"));
    a.SetPhotoDate({EncodeDateTime(2012, 3, 5)});
    TMetaInfo b;
    a.CopyValuesTo(b);
    // Changing the source after copying must not reach b, proving the copied values are
    // independent.
    a.EditExif().CameraMake = QStringLiteral("Nikon");
    EXPECT_EQ(b.Exif().CameraMake, QStringLiteral("Canon"));
    EXPECT_EQ(b.Iptc().City(), QStringLiteral("Rom"));
    // The photo date alone makes the EXIF-date kind available in the copy, and "dplYear:" formats
    // its year.
    EXPECT_TRUE(b.AreMetaDataAvailable(TMetaDataType::mdtExifDate));
    EXPECT_TRUE(b.AreMetaDataAvailable(TMetaDataType::mdtIptc));
    EXPECT_EQ(b.GetTaggedStr(TMetaDataType::mdtExifDate, QStringLiteral("dplYear:")),
              QStringLiteral("2012"));
    TMetaInfo empty;
    // Copying an empty holder over a filled one clears it rather than keeping old values.
    empty.CopyValuesTo(b);
    EXPECT_FALSE(b.AreMetaDataAvailable(TMetaDataType::mdtExif));
}

TEST(MetaModel, NameValueLists) {
    TMetaInfo info;
    // Without any data the unconditional rows are still there.
    const TNameValueList empty = info.GetImageNVList();
    // Three rows exist without any data: size, bit depth and dpi. Their values are only their
    // separators and unit.
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0].Name, QStringLiteral("Breite/Höhe:"));
    EXPECT_EQ(empty[0].Value, QStringLiteral("x"));
    EXPECT_EQ(empty[1].Value, QStringLiteral(" bit"));
    EXPECT_EQ(empty[2].Value, QStringLiteral("/"));

    auto& exif = info.EditExif();
    exif.HasTagInfo = true;
    exif.CameraModel = QStringLiteral("EOS");
    exif.XResolution = QStringLiteral("300");
    exif.YResolution = QStringLiteral("301");
    exif.FlashFired = true;
    // EXIF data and a photo date add a date row in front, a model row, and a flash row at the end.
    info.SetPhotoDate({EncodeDateTime(2012, 3, 5)});
    const TNameValueList list = info.GetImageNVList();
    QStringList names;
    for (const auto& nv : list)
        names << nv.Name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Vom:"), QStringLiteral("Modell:"),
                                  QStringLiteral("Breite/Höhe:"), QStringLiteral("Bittiefe:"),
                                  QStringLiteral("Dpi H/V:"), QStringLiteral("Blitz:")}));
    // Resolution joins the horizontal and vertical values with '/', and flash shows the short
    // German word.
    EXPECT_EQ(list[4].Value, QStringLiteral("300/301"));
    EXPECT_EQ(list[5].Value, QStringLiteral("verwendet"));
    // Midnight leaves the time out.
    EXPECT_EQ(list[0].Value, DateTimeToDefaultStr(EncodeDateTime(2012, 3, 5)));
    EXPECT_FALSE(list[0].Value.contains(QLatin1Char(':')));

    info.EditAudio().FTrack = QStringLiteral("3");
    const TNameValueList audio = info.GetAudioNVList();
    // The audio list has seven rows, and its track row shows the padded "03" for the stored "3".
    ASSERT_EQ(audio.size(), 7u);
    EXPECT_EQ(audio[4].Name, QStringLiteral("Track:"));
    EXPECT_EQ(audio[4].Value, QStringLiteral("03"));
    EXPECT_EQ(audio[6].Name, QStringLiteral("Bitrate:"));
}

TEST(MetaModel, ExtensionsDecideWhatIsRead) {
    // Extension matching ignores case and the directory part. ".jpe" is not accepted, and a name
    // without a dot does not count.
    EXPECT_TRUE(IsImageFileName(u"/a/B.JPG"));
    EXPECT_TRUE(IsImageFileName(u"x.jpeg"));
    EXPECT_TRUE(IsImageFileName(u"x.cs16"));
    EXPECT_FALSE(IsImageFileName(u"x.jpe"));
    EXPECT_FALSE(IsImageFileName(u"jpg"));
    EXPECT_TRUE(IsAudioFileName(u"song.WMA"));
    // Only the last extension counts, and ".asf" is refused even though ".wma" is accepted.
    EXPECT_FALSE(IsAudioFileName(u"song.asf"));
    EXPECT_FALSE(IsAudioFileName(u"x.mp3.txt"));
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Every text this module can show has its English entry in the shipped languages.xml.
TEST(MetaTexts, ShippedFileTranslatesEveryText) {
    // The language manager is shared by the process. It is cleared before loading and again at the
    // end so other tests do not see English.
    auto& lm = LanguageManager();
    lm.Clear();
    ASSERT_TRUE(lm.Load(QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR "/languages.xml")));
    // Registering after the load adds the module's German texts to the known list that the loop
    // checks.
    RegisterMetaDataTexts();
    const QStringList known = lm.KnownTexts();
    // The lower bound sums the module's text groups (19 + 4 + 14); fewer known texts means
    // registration lost some.
    EXPECT_GE(known.size(), 19 + 4 + 14);
    for (const QString& german : known) {
        QString english;
        EXPECT_TRUE(lm.TryGetText(TLanguageType::lngEn, german, english) && !english.isEmpty())
            << german.toStdString();
    }
    // Switching to English changes both the flash text and the day and month names produced from a
    // tag string.
    lm.SetLanguage(TLanguageType::lngEn);
    TExifInfo exif;
    exif.FlashFired = true;
    EXPECT_EQ(exif.FlashFiredAsString(), QStringLiteral("Flash fired"));
    EXPECT_EQ(GetTaggedDateStr({EncodeDateTime(2012, 3, 5)},
                               QStringLiteral("dplNameOfDay:, :dpsNameOfMonth")),
              QStringLiteral("Monday, Mar"));
    lm.Clear();
}

} // namespace
} // namespace quillon
