/*
 * Provides the shared test helpers: GoogleTest printers that quote Qt strings, a temporary tree
 * whose methods all resolve relative paths through path(), and lookup and copying of fixtures into
 * such a tree.
 */
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"' << b.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quillon::test {

TempTree::TempTree() : m_dir(QDir::tempPath() + QStringLiteral("/quillon-test-XXXXXX")) {}

QString TempTree::path(const QString& relative) const {
    // An empty relative path means the root itself, so path("") never ends in a separator.
    return relative.isEmpty() ? root() : root() + QLatin1Char('/') + relative;
}

QString TempTree::writeFile(const QString& relative, const QByteArray& content) {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // If the file cannot be opened, nothing is written, but its path is still returned.
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return p;
}

QString TempTree::makeDir(const QString& relative) {
    const QString p = path(relative);
    QDir().mkpath(p);
    return p;
}

bool TempTree::exists(const QString& relative) const {
    return QFileInfo::exists(path(relative));
}

QByteArray TempTree::read(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixturePath(const QString& name) {
    return QStringLiteral(QUILLON_TEST_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QString copyFixture(const QString& name, TempTree& tree, const QString& relative) {
    const QString target = tree.path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The old file is removed first because QFile::copy will not overwrite an existing target; the
    // permissions then make the copy writable even when the fixture is read-only.
    QFile::remove(target);
    QFile::copy(fixturePath(name), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace quillon::test
