/*
 * Opens a picture file through exiv2, reads its metadata and asks exiv2's preview manager for the
 * embedded previews. It returns the bytes of one preview, chosen by its longer side against
 * AMinSide. A path that is not a regular file, or any exception thrown inside the try block, gives
 * an empty array.
 */
#include "metadata/preview_image.h"

#include "metadata/exiv2_private.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace quillon {

QByteArray ReadEmbeddedPreview(const QString& AFileName, int AMinSide) {
    // exiv2 would block on a pipe and read names such as "-" as streams.
    const QFileInfo info(AFileName);
    // Checked before exiv2 sees the path, so folders, pipes and missing paths return empty without
    // opening anything.
    if (!info.isFile())
        return {};
    try {
        std::unique_ptr<Exiv2::Image> image(
            Exiv2::ImageFactory::open(
                EncodeFileName(QDir::cleanPath(info.absoluteFilePath())).toStdString())
                .release());
        if (!image)
            return {};
        image->readMetadata();
        Exiv2::PreviewManager manager(*image);
        const Exiv2::PreviewPropertiesList list = manager.getPreviewProperties();
        if (list.empty())
            return {};
        // The list is sorted by size, smallest first.
        const auto longer = [](const Exiv2::PreviewProperties& p) {
            return std::max(p.width_, p.height_);
        };
        auto chosen = std::find_if(list.begin(), list.end(), [&](const auto& p) {
            // A negative AMinSide counts as 0, which the first preview always reaches. Example:
            // previews of 160x120 and 1620x1080 with AMinSide 300 give 160 < 300 and 1620 >= 300,
            // so the second one is chosen.
            return longer(p) >= static_cast<uint32_t>(std::max(AMinSide, 0));
        });
        if (chosen == list.end())
            chosen = std::prev(list.end());
        const Exiv2::PreviewImage preview = manager.getPreviewImage(*chosen);
        return QByteArray(reinterpret_cast<const char*>(preview.pData()),
                          static_cast<qsizetype>(preview.size()));
    } catch (...) {
        return {};
    }
}

} // namespace quillon
