#include <QCoreApplication>
#include <QTextStream>

// The command-line front end. Until the engine is complete it only tells what it is.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillon-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
    QTextStream out(stdout);
    out << "quillon-cli " << QUILLON_VERSION << "\n"
        << "Batch renamer for files and folders (command-line front end).\n"
        << "Usage: quillon-cli [--help]\n";
    return 0;
}
