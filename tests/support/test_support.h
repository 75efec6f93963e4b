#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <iosfwd>

// Lets GoogleTest print QStrings and QByteArrays readably in failure messages.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& b, std::ostream* os);
QT_END_NAMESPACE

namespace quillon::test {

// A temporary folder tree for one test; removed with the object.
class TempTree {
public:
    TempTree();
    bool isValid() const { return m_dir.isValid(); }
    // Absolute path of the root, no trailing separator.
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const;
    // Creates a file (and its folders) with the given content; returns its absolute path.
    QString writeFile(const QString& relative, const QByteArray& content = {});
    QString makeDir(const QString& relative);
    bool exists(const QString& relative) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// Absolute path of a read-only fixture in tests/fixtures.
QString fixturePath(const QString& name);
// Copies a fixture into `tree` under `relative` (fixtures are never used in place).
QString copyFixture(const QString& name, TempTree& tree, const QString& relative);

} // namespace quillon::test
