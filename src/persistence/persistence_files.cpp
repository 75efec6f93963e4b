/*
 * File plumbing shared by the persistence module. It writes files through QSaveFile, reads a whole
 * file under a size cap and maps the outcome to TReadFileStatus, translates the module's German
 * texts through the language manager, and locates the resource folder. Each PersistenceText
 * overload first makes sure the module's table has been registered once.
 */
#include "persistence/persistence_files.h"
#include "platform/read_limited.h"

#include "translation/language_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {
// 256 × 1024 × 1024 = 268,435,456 bytes, the cap that ReadWholeFile passes to ReadLimitedFile.
constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;
}

bool WriteFileAtomically(const QString& AFileName, const QByteArray& ABytes) {
    const QString folder = QFileInfo(AFileName).absolutePath();
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be created
    // stops the write.
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels, so QSaveFile discards its temporary file and the old file stays;
    // commit performs the replacement and can fail on its own.
    if (file.write(ABytes) != ABytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

TReadFileStatus ReadWholeFile(const QString& AFileName, QByteArray& ABytes) {
    // A directory at the path is reported as missing, not as rfsNotAFile, and leaves ABytes empty.
    if (QFileInfo(AFileName).isDir()) {
        ABytes.clear();
        return TReadFileStatus::rfsMissing;
    }
    switch (ReadLimitedFile(AFileName, MaxFileSize, ABytes).Status) {
    case TReadLimitedStatus::Ok:
        break;
    case TReadLimitedStatus::Missing:
        return TReadFileStatus::rfsMissing;
    case TReadLimitedStatus::NotAFile:
        return TReadFileStatus::rfsNotAFile;
    case TReadLimitedStatus::TooLarge:
        return TReadFileStatus::rfsTooLarge;
    case TReadLimitedStatus::Unreadable:
        return TReadFileStatus::rfsUnreadable;
    }
    // Reached only on Ok: a zero-byte file is rfsEmpty, anything longer rfsOk.
    return ABytes.isEmpty() ? TReadFileStatus::rfsEmpty : TReadFileStatus::rfsOk;
}

namespace {
void RegisterOnce() {
    // A function-local static is initialised exactly once, even with concurrent first calls; the
    // comma expression registers the texts and then yields true.
    static const bool once = (RegisterPersistenceTexts(), true);
    (void)once;
}
} // namespace

QString PersistenceText(const QString& AGerman) {
    RegisterOnce();
    return LanguageManager().Translate(AGerman);
}

QString PersistenceText(const QString& AGerman, const QString& AParam1) {
    RegisterOnce();
    return LanguageManager().GetWithParam(AGerman, AParam1);
}

QString PersistenceText(const QString& AGerman, const QString& AParam1, const QString& AParam2) {
    RegisterOnce();
    return LanguageManager().GetWithParam(AGerman, AParam1, AParam2);
}

void RegisterPersistenceTexts() {
    // These strings are the lookup keys: each text passed to PersistenceText must appear here in
    // exactly the same form.
    static const char16_t* const texts[] = {
        u"Die Elemente sind zu tief verschachtelt.",
        u"Das Dokument enthält kein Element.",
        u"Die Datei \"%s1\" konnte nicht gelesen werden: %s2",
        u"Die Datei ist leer.",
        u"Die Datei ist zu groß oder nicht lesbar.",
        u"Die Liste \"%s1\" eines Parameters ist beschädigt.",
        u"Unbekannter Wert \"%s1\" im Element \"%s2\".",
        u"Die Datei ist zu groß.",
        u"Die Datei kann nicht geöffnet werden.",
        u"Das ist keine gewöhnliche Datei.",
        u"Die Datei enthält keine Aktionsliste.",
        u"Allgemein",
        u"Beispiele",
        u"Es existiert bereits eine Aktionsliste mit dem Namen:",
        u"Es existiert bereits eine Kategorie mit diesem Namen!",
        u"Die Datei konnte nicht gelöscht werden:",
        u"Die Aktionsliste ist mit dieser Programmversion nicht kompatibel!",
        u"Der Name \"%s1\" ist als Dateiname nicht zulässig.",
        u"Neue Aktionsliste",
        u"Ersetzen",
        u"Einfügen",
        u"Verschieben",
        u"Entfernen",
        u"Schreibweise ändern",
        u"Mehrfach-Ersetzen",
        u"Dateien verschieben",
    };
    for (const char16_t* t : texts)
        LanguageManager().Add(QString::fromUtf16(t));
}

QString ReadErrorMessage(const QString& AFileName, const QString& ADetail) {
    // toNativeSeparators shows the path with the platform's own separators, for example
    // backslashes on Windows.
    return PersistenceText(u"Die Datei \"%s1\" konnte nicht gelesen werden: %s2"_s,
                           QDir::toNativeSeparators(AFileName), ADetail);
}

QString GetProgramFolder() {
    // For example, "/opt/x/" is cleaned to "/opt/x" and then gets exactly one trailing "/".
    auto withSeparator = [](QString path) {
        path = QDir::cleanPath(path);
        if (!path.endsWith(u'/'))
            path += u'/';
        return path;
    };
    const QString env = qEnvironmentVariable("QUILLON_RESOURCE_DIR");
    if (!env.isEmpty())
        return withSeparator(env);
    // applicationDirPath needs the application object, so without one the installed folder is not
    // tried.
    if (QCoreApplication::instance()) {
        // For an executable in /usr/bin this is /usr/bin/../share/quillon, which cleanPath turns
        // into /usr/share/quillon.
        const QString installed = QCoreApplication::applicationDirPath() + u"/../share/quillon"_s;
        if (QFileInfo(installed).isDir())
            return withSeparator(installed);
    }
    return withSeparator(QString::fromUtf8(QUILLON_SOURCE_RESOURCE_DIR));
}

} // namespace quillon
