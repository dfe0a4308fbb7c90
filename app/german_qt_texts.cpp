#include "app/german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace zelto::app {

GermanQtTexts::GermanQtTexts()
{
    // "qt_de" is the catalogue that pulls in the German texts of every Qt module installed.
    loaded_ = translator_.load(QLocale(QLocale::German, QLocale::Germany), u"qt"_s, u"_"_s,
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator_);
}

} // namespace zelto::app
