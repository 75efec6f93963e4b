/*
 * Tests the side details panel: the name/value rows it paints, the height of its picture area, and
 * what it shows for photos, audio files, other files and folders. A selection change arms
 * UpdateTimer, and IsLoading reports a background load that decodes the picture within 400 x 400.
 * A newer selection abandons that load, so only its result is applied. The helpers for eliding,
 * picture-area height, embedded previews and decoding are also called directly.
 * DecodedPictureCount reveals how many decodes really ran.
 */
#include "panels_fixture.h"

#include "fixtures/media_fixtures.h"
#include "metadata/preview_image.h"
#include "ui/panels/details_view.h"
#include "ui/panels/form_side_details.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QTest>

#include <exiv2/exiv2.hpp>

#include <gtest/gtest.h>

namespace quillon {
namespace {

using panels_test::Picture;
using panels_test::TItems;

// Keeps only the row captions, so tests can compare which rows appear and in what order without
// depending on file dates and sizes.
QStringList Names(const TNameValueList& rows) {
    QStringList names;
    for (const TNameValueInfo& r : rows)
        names << r.Name;
    return names;
}

// Waits until the panel has loaded what its timer started.
void WaitLoaded(TFormSideDetails& panel) {
    // Checking only one of the two conditions could return before the timer has even started the
    // load. The wait gives up after 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !panel.UpdateTimer()->isActive() && !panel.IsLoading(); }, 5000));
}

// --- rows ------------------------------------------------------------------------------------

TEST(DetailsRows, ValuesAreCutFromTheEndWithEllipsis) {
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QString text = QStringLiteral("Canon EOS 5D Mark IV");
    const int full = fm.horizontalAdvance(text);
    const int dots = fm.horizontalAdvance(QStringLiteral("..."));
    // A width equal to the text's own advance is enough to show the text whole.
    EXPECT_EQ(ElideDetailsValue(fm, text, full), text);
    const QString cut = ElideDetailsValue(fm, text, full - 1);
    ASSERT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(text.startsWith(cut.chopped(3)));
    EXPECT_LE(fm.horizontalAdvance(cut), full - 1);
    // One more character would not have fitted.
    EXPECT_GT(fm.horizontalAdvance(text.left(cut.size() - 2) + QStringLiteral("...")), full - 1);
    // At exactly the width of the dots no character fits, so only the dots remain.
    EXPECT_EQ(ElideDetailsValue(fm, text, dots), QStringLiteral("..."));
    // Narrower than 10 pixels (and than the text): nothing at all.
    EXPECT_EQ(ElideDetailsValue(fm, text, 9), QString());
    // A text narrower than 10 pixels is drawn while its own width fits.
    const QString dot = QStringLiteral(".");
    EXPECT_EQ(ElideDetailsValue(fm, dot, fm.horizontalAdvance(dot)), dot);
}

TEST(DetailsRows, RowsArePaintedTwentyPixelsApartInTheirColours) {
    TDetailsRows rows;
    rows.resize(260, 10);
    // The height of 10 passed to resize is not kept: with no rows the widget is 0 pixels high,
    // because its height follows its rows.
    EXPECT_EQ(rows.height(), 0);
    rows.SetRows({{QStringLiteral("Erstellt:"), QStringLiteral("05.04.2021 06:07:08")},
                  {QStringLiteral("Breite/Höhe:"), QStringLiteral("4000x3000")},
                  {QStringLiteral("Modell:"), QStringLiteral("a very long camera model name "
                                                             "that cannot fit into this panel")}});
    // Three rows of 20 pixels each plus one, which matches the row tops at 20 * r + 1 used below.
    EXPECT_EQ(rows.height(), 3 * 20 + 1);
    const QFontMetrics fm(rows.RowFont());
    // Values start 10 pixels after the widest caption, and of these three captions Breite/Höhe: is
    // the widest.
    EXPECT_EQ(rows.ValueLeft(), fm.horizontalAdvance(QStringLiteral("Breite/Höhe:")) + 10);
    EXPECT_GE(rows.RowFont().pointSizeF(), 8.0);
    EXPECT_LE(rows.RowFont().pointSizeF(), 9.0);
    EXPECT_EQ(rows.DrawnValue(1), QStringLiteral("4000x3000"));
    // The short value is drawn whole, while the long model name is cut with dots.
    EXPECT_TRUE(rows.DrawnValue(2).endsWith(QStringLiteral("...")));
    EXPECT_TRUE(rows.accessibleDescription().contains(QStringLiteral("Breite/Höhe: 4000x3000")));

    // The rendered widget is searched pixel by pixel for exact colours: one colour in the caption
    // column and another in the value column.
    const QImage shot = rows.grab().toImage();
    auto hasColour = [&](QRect area, QColor c) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(shot.pixel(x, y)) == c)
                    return true;
        return false;
    };
    const int left = rows.ValueLeft();
    for (int r = 0; r < 3; ++r) {
        const QRect line(0, 20 * r + 1, rows.width(), 20);
        // The caption area runs from x = 5 to left - 11, which keeps it clear of the gap before
        // the values. The value area ends 5 pixels before the right edge.
        EXPECT_TRUE(hasColour(QRect(5, line.top(), left - 15, 20), QColor(54, 98, 146))) << r;
        EXPECT_TRUE(
            hasColour(QRect(left, line.top(), rows.width() - 5 - left, 20), QColor(18, 33, 50)))
            << r;
        // Nothing is drawn into the right margin.
        EXPECT_FALSE(hasColour(QRect(rows.width() - 4, line.top(), 4, 20), QColor(18, 33, 50)));
    }
}

TEST(DetailsLayout, PictureAreaFollowsThePanelHeight) {
    struct Case {
        int Width, Height, Expected;
    } cases[] = {{300, 500, 260}, {300, 800, 300}, {300, 250, 87}, {60, 250, 60}};
    // The picture area never exceeds the panel width: 300 at height 800, and 60 when the panel is
    // only 60 wide. Otherwise it shrinks with the height.
    for (const Case& c : cases)
        EXPECT_EQ(PictureAreaHeight(c.Width, c.Height), c.Expected) << c.Width << "x" << c.Height;

    TFormSideDetails panel;
    panel.resize(280, 600);
    panel.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.Viewer()->height(), 280);
    panel.resize(280, 400);
    // At 400 pixels high the viewer shrinks to 160 once the panel has been laid out again, so QTRY
    // polls for the new height.
    QTRY_COMPARE(panel.Viewer()->height(), 160);
}

// --- what the panel shows ------------------------------------------------------------------------

class DetailsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        Panel.resize(300, 640);
        Panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
    }
    // Changes the selection the way the main window does and blocks until that load has ended.
    // count is the number of selected rows.
    void Show(const TSourceInfo* item, int count = 1) {
        Panel.UpdateCurrentSrcInfo(item, count);
        WaitLoaded(Panel);
    }
    TItems Items;
    TFormSideDetails Panel;
};

TEST_F(DetailsPanel, PhotoShowsItsPictureFittedAndTheImageRows) {
    TSourceInfo* photo = Items.AddFile(QStringLiteral("photo.jpg"), fixtures::TinyJpeg());
    // The EXIF and IPTC data written here give the image rows such as maker and size. Reloading
    // MetaInfo puts them onto the item.
    ASSERT_TRUE(fixtures::AddExifIptc(Items.Tree.path(QStringLiteral("photo.jpg")), {}));
    photo->MetaInfo().LoadFromFile(photo->FullName());
    Show(photo);
    const QStringList names = Names(Panel.RowsView()->Rows());
    EXPECT_EQ(names.mid(0, 3),
              (QStringList{QStringLiteral("Erstellt:"), QStringLiteral("Geändert:"),
                           QStringLiteral("Dateigröße:")}));
    EXPECT_TRUE(names.contains(QStringLiteral("Hersteller:")));
    EXPECT_TRUE(names.contains(QStringLiteral("Breite/Höhe:")));
    // The 4 x 4 picture is smaller than the viewer and is still shown fitted.
    EXPECT_EQ(Panel.Viewer()->Picture().size(), QSize(4, 4));
    EXPECT_TRUE(Panel.Viewer()->IsFitted());
}

TEST_F(DetailsPanel, LargePhotoIsDecodedAtTheShownSizeOnly) {
    TSourceInfo* photo =
        Items.AddFile(QStringLiteral("big.png"), Picture(3000, 2000, Qt::green, "PNG"));
    Show(photo);
    // The viewer is 300 pixels square; pictures are asked for at 400 x 400.
    ASSERT_EQ(Panel.Viewer()->size(), QSize(300, 300));
    const QSize shown = Panel.Viewer()->Picture().size();
    EXPECT_EQ(shown.width(), 400);
    // 3000 x 2000 scaled into 400 x 400 keeps its 3:2 ratio: 400 wide and 2000 × 400 / 3000 ≈
    // 266.7 high, so 266 or 267 depending on rounding.
    EXPECT_NEAR(shown.height(), 267, 1);
}

TEST_F(DetailsPanel, AudioShowsItsCoverOrTheFileIcon) {
    struct Case {
        const char* Name;
        QByteArray Content;
        bool Cover;
    } cases[] = {
        {"cover.mp3", fixtures::TaggedMp3(), true},
        {"plain.mp3",
         fixtures::Id3v2Tag({fixtures::Id3v2Text("TIT2", "Song")}) + fixtures::MpegFrames(), false},
    };
    for (const Case& c : cases) {
        TSourceInfo* song = Items.AddFile(QLatin1String(c.Name), c.Content);
        Show(song);
        const QStringList names = Names(Panel.RowsView()->Rows());
        // Three file rows plus seven audio rows, whether or not the file carries a cover.
        EXPECT_EQ(names.size(), 3 + 7) << c.Name;
        EXPECT_TRUE(names.contains(QStringLiteral("Interpret:"))) << c.Name;
        EXPECT_FALSE(Panel.Viewer()->Picture().isNull()) << c.Name;
        // A cover is shown fitted. Without a cover the file icon is shown unscaled, which still
        // gives a non-null picture.
        EXPECT_EQ(Panel.Viewer()->IsFitted(), c.Cover) << c.Name;
        if (c.Cover) {
            EXPECT_EQ(Panel.Viewer()->Picture().size(), QSize(4, 4));
        }
    }
}

TEST_F(DetailsPanel, OtherFilesAndFoldersShowTheirIconUnscaled) {
    TSourceInfo* text = Items.AddFile(QStringLiteral("notes.txt"), "hello");
    Show(text);
    EXPECT_EQ(Names(Panel.RowsView()->Rows()).size(), 3);
    // The third file row is the size, formatted from the 5 bytes of "hello".
    EXPECT_EQ(Panel.RowsView()->Rows()[2].Value, FormatFileSize(5));
    EXPECT_FALSE(Panel.Viewer()->IsFitted());
    EXPECT_FALSE(Panel.Viewer()->Picture().isNull());

    // A picture that cannot be decoded shows the icon too, without any message.
    TSourceInfo* broken = Items.AddFile(QStringLiteral("broken.jpg"), "not a picture");
    Show(broken);
    EXPECT_FALSE(Panel.Viewer()->IsFitted());
    EXPECT_FALSE(Panel.Viewer()->Picture().isNull());

    TSourceInfo* folder = Items.AddFolder(QStringLiteral("Album"));
    Show(folder);
    // A folder gets only the two date rows and no size row.
    EXPECT_EQ(Names(Panel.RowsView()->Rows()),
              (QStringList{QStringLiteral("Erstellt:"), QStringLiteral("Geändert:")}));
    EXPECT_FALSE(Panel.Viewer()->Picture().isNull());
}

TEST_F(DetailsPanel, MetadataMissingOnTheItemIsReadForTheCopy) {
    TSourceInfo* photo =
        Items.AddFile(QStringLiteral("lazy.jpg"), Picture(40, 30, Qt::red), /*readMeta=*/false);
    ASSERT_FALSE(photo->MetaInfo().AreMetaDataAvailable(TMetaDataType::mdtImage));
    // The panel reads the missing image metadata for its own copy of the item, so the size row and
    // the 40 x 30 picture appear even though the item had none.
    Show(photo);
    const TNameValueList rows = Panel.RowsView()->Rows();
    const auto size = std::find_if(rows.begin(), rows.end(), [](const TNameValueInfo& r) {
        return r.Name == QStringLiteral("Breite/Höhe:");
    });
    ASSERT_NE(size, rows.end());
    EXPECT_EQ(size->Value, QStringLiteral("40x30"));
    EXPECT_EQ(Panel.Viewer()->Picture().size(), QSize(40, 30));
    // The live item stays as it was: only the copy was filled.
    EXPECT_FALSE(photo->MetaInfo().AreMetaDataAvailable(TMetaDataType::mdtImage));
}

TEST_F(DetailsPanel, MoreThanOneRowOrNoItemEmptiesThePanel) {
    TSourceInfo* text = Items.AddFile(QStringLiteral("a.txt"), "a");
    Show(text);
    ASSERT_FALSE(Panel.RowsView()->Rows().empty());
    // Each case first shows a real item. It then passes either a count of 2 for the same item or a
    // null item with count 0. The checks run without waiting, so the panel must be emptied at
    // once.
    for (const auto& [item, count] : {std::pair<TSourceInfo*, int>{text, 2}, {nullptr, 0}}) {
        Show(text);
        Panel.UpdateCurrentSrcInfo(item, count);
        EXPECT_TRUE(Panel.RowsView()->Rows().empty());
        EXPECT_EQ(Panel.RowsView()->height(), 0);
        EXPECT_TRUE(Panel.Viewer()->Picture().isNull());
        EXPECT_EQ(Panel.SrcInfo(), nullptr);
    }
}

TEST_F(DetailsPanel, ANewSelectionAbandonsTheLoadInProgress) {
    TSourceInfo* first =
        Items.AddFile(QStringLiteral("first.png"), Picture(2400, 1600, Qt::blue, "PNG"));
    TSourceInfo* second =
        Items.AddFile(QStringLiteral("second.png"), Picture(8, 6, Qt::red, "PNG"));
    Panel.UpdateCurrentSrcInfo(first, 1);
    Panel.LoadDetails(); // the first picture is loading now
    ASSERT_TRUE(Panel.IsLoading());
    // Changing the selection while the first picture is still loading abandons that load, and only
    // the small second picture is applied.
    Panel.UpdateCurrentSrcInfo(second, 1);
    WaitLoaded(Panel);
    EXPECT_EQ(Panel.Viewer()->Picture().size(), QSize(8, 6));
    // Results arrive in order, so nothing of the first can come after the second.
    QCoreApplication::processEvents();
    EXPECT_EQ(Panel.Viewer()->Picture().size(), QSize(8, 6));
    EXPECT_EQ(Panel.SrcInfo()->CurrName(), QStringLiteral("second.png"));
}

TEST_F(DetailsPanel, QuickSelectionChangesLoadOnlyTheLastPicture) {
    std::vector<TSourceInfo*> photos;
    for (int i = 0; i < 12; ++i)
        photos.push_back(Items.AddFile(QStringLiteral("p%1.png").arg(i),
                                       Picture(20 + i, 10, Qt::yellow, "PNG")));
    const int before = DecodedPictureCount();
    for (TSourceInfo* p : photos)
        Panel.UpdateCurrentSrcInfo(p, 1);
    WaitLoaded(Panel);
    // All twelve changes happen before the update timer fires, so only one decode runs, for the
    // last photo.
    EXPECT_EQ(DecodedPictureCount() - before, 1);
    EXPECT_EQ(Panel.Viewer()->Picture().size(), QSize(31, 10));
}

TEST_F(DetailsPanel, DoubleClickOrEnterOnThePictureOpensTheFile) {
    TSourceInfo* photo =
        Items.AddFile(QStringLiteral("open me.png"), Picture(8, 8, Qt::red, "PNG"));
    QStringList opened;
    Panel.SetFileOpener([&](const QString& f) { opened << f; });
    Show(photo);
    QTest::mouseDClick(Panel.Viewer(), Qt::LeftButton);
    Panel.Viewer()->setFocus();
    QTest::keyClick(Panel.Viewer(), Qt::Key_Return);
    // The double-click and the Return key each pass the full path to the opener, so the list holds
    // that path twice.
    EXPECT_EQ(opened, QStringList(2, Items.Tree.path(QStringLiteral("open me.png"))));
    // With nothing shown there is nothing to open.
    Panel.UpdateCurrentSrcInfo(nullptr, 0);
    QTest::mouseDClick(Panel.Viewer(), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
}

TEST(DetailsPicture, EmbeddedPreviewIsUsedWhenLargeEnough) {
    TItems items;
    struct Case {
        int ThumbWidth;
        QColor Expected;
    } cases[] = {{480, Qt::blue}, {160, Qt::red}};
    for (const Case& c : cases) {
        const QString file = items.Tree.writeFile(QStringLiteral("t%1.jpg").arg(c.ThumbWidth),
                                                  Picture(1200, 900, Qt::red));
        // The thumbnails keep the 4:3 ratio of the 1200 x 900 picture, so either source scales to
        // 400 x 300.
        const QByteArray thumb = Picture(c.ThumbWidth, c.ThumbWidth * 3 / 4, Qt::blue);
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(file).toStdString());
        image->readMetadata();
        Exiv2::ExifThumb(image->exifData())
            .setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumb.constData()),
                              long(thumb.size()));
        image->writeMetadata();
        // ReadEmbeddedPreview finds the thumbnail in both cases. The choice between thumbnail and
        // main picture is made inside LoadDetailsPicture.
        ASSERT_FALSE(ReadEmbeddedPreview(file, 400).isEmpty());

        TDetailsJob job;
        job.FileName = file;
        job.ReadMetaData = true;
        job.Bounds = QSize(400, 400);
        // The cancel flag is left unset so the job runs to the end.
        job.Cancel = std::make_shared<std::atomic<bool>>(false);
        const TDetailsResult result = LoadDetailsPicture(job);
        ASSERT_FALSE(result.Picture.isNull()) << c.ThumbWidth;
        EXPECT_EQ(result.Picture.size(), QSize(400, 300)) << c.ThumbWidth;
        const QColor centre = result.Picture.pixelColor(200, 150);
        // The centre pixel tells which source was used: blue for the thumbnail, red for the full
        // picture.
        EXPECT_GT(c.Expected == Qt::blue ? centre.blue() : centre.red(), 200) << c.ThumbWidth;
    }
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST(DetailsPicture, AnAbandonedDecodeStopsWithoutAPicture) {
    TItems items;
    const QString file =
        items.Tree.writeFile(QStringLiteral("big.png"), Picture(1500, 1000, Qt::blue, "PNG"));
    std::atomic<bool> cancel{true};
    const int before = DecodedPictureCount();
    // With the cancel flag already set, the decode returns a null image and is not counted.
    EXPECT_TRUE(DecodePicture(file, {}, QSize(400, 400), &cancel).isNull());
    EXPECT_EQ(DecodedPictureCount(), before);
    // With the flag cleared, the same call decodes once, scaled to 400 wide, and the count rises
    // by one.
    cancel = false;
    EXPECT_EQ(DecodePicture(file, {}, QSize(400, 400), &cancel).width(), 400);
    EXPECT_EQ(DecodedPictureCount(), before + 1);
}

} // namespace
} // namespace quillon
