/*
 * Builds the product's language-specific web addresses and the three-part version text from
 * compile definitions, falling back to built-in patterns when a definition is missing.
 */
#include "ui/panels/product_links.h"

#include <QVersionNumber>

namespace quillon {

namespace {

#ifdef QUILLON_WEBSITE_URL
const char* const WebsiteUrl = QUILLON_WEBSITE_URL;
#else
const char* const WebsiteUrl = "https://quillon.example.org/%1/";
#endif
#ifdef QUILLON_SUPPORT_URL
const char* const SupportUrl = QUILLON_SUPPORT_URL;
#else
const char* const SupportUrl = "https://quillon.example.org/%1/support/";
#endif

// English gives the code "en" and every other language "de"; a pattern without "%1" is returned
// unchanged, so a build may give one fixed address.
QString ForLanguage(const char* pattern, TLanguageType language) {
    const QString code =
        language == TLanguageType::lngEn ? QStringLiteral("en") : QStringLiteral("de");
    QString url = QString::fromUtf8(pattern);
    return url.contains(QLatin1String("%1")) ? url.arg(code) : url;
}

} // namespace

QString ProductWebsiteUrl(TLanguageType language) {
    return ForLanguage(WebsiteUrl, language);
}

QString ProductSupportUrl(TLanguageType language) {
    return ForLanguage(SupportUrl, language);
}

QString ProgramVersionText() {
#ifdef QUILLON_VERSION
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(QUILLON_VERSION));
#else
    // Without a version definition, the null version prints as 0.0.0.
    const QVersionNumber v;
#endif
    return QStringLiteral("%1.%2.%3")
        .arg(v.majorVersion())
        .arg(v.minorVersion())
        .arg(v.microVersion());
}

} // namespace quillon
