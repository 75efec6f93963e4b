/*
 * Provides helpers for panel tests. TItems builds a TSourceInfo tree over a real temporary folder,
 * and Picture encodes a one-colour image into bytes for use as file content. TItems writes each
 * file or folder to disk first and then adds a matching child to its own root. Files get fixed
 * creation and modification stamps, so what the panels show does not depend on the clock. The root
 * takes ownership of each child, so returned pointers stay valid while the TItems object lives.
 */
#pragma once

#include "core/items/source_info.h"
#include "metadata/meta_info.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

#include <memory>

namespace quillon::panels_test {

// Items of a temporary folder, read as the loader reads them (metadata at once unless asked
// otherwise).
class TItems {
public:
    // InitMetaData runs in the constructor, before any AddFile can ask a TSourceInfo to read
    // metadata at once.
    TItems() : FRoot(TSourceInfo::CreateAsRoot(Tree.root() + QLatin1Char('/'))) { InitMetaData(); }
    // readMeta is passed straight to TSourceInfo; false leaves the metadata unread. Size is the
    // byte length of content, so "a" gives 1.
    TSourceInfo* AddFile(const QString& name, const QByteArray& content, bool readMeta = true) {
        Tree.writeFile(name, content);
        TIOInfo info;
        info.Name = name;
        info.Size = content.size();
        // Fixed stamps make the displayed dates the same on every run.
        info.Created = QDateTime(QDate(2021, 4, 5), QTime(6, 7, 8));
        info.LastModified = QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5));
        info.IsIncluded = true;
        return FRoot->AddChild(std::make_unique<TSourceInfo>(info, FRoot.get(), readMeta));
    }
    TSourceInfo* AddFolder(const QString& name) {
        Tree.makeDir(name);
        TIOInfo info;
        info.Name = name;
        info.IsFolder = true;
        info.IsIncluded = true;
        // Folders never read metadata and carry no size or dates.
        return FRoot->AddChild(std::make_unique<TSourceInfo>(info, FRoot.get(), false));
    }
    // Must stay declared before FRoot, because the constructor reads Tree.root() while building
    // FRoot and members are constructed in declaration order.
    test::TempTree Tree;

private:
    std::unique_ptr<TSourceInfo> FRoot;
};

// A picture of one colour in the given format ("JPG", "PNG").
inline QByteArray Picture(int width, int height, QColor colour, const char* format = "JPG") {
    // The image is saved into a buffer over `bytes`, so the encoded picture is returned without
    // touching disk.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace quillon::panels_test
