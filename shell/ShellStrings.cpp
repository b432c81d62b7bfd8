#include "ShellStrings.h"

#include "Localization.h"

using namespace Qt::StringLiterals;

namespace {

QString pick(const QString& english, const QString& german) {
    return Localization::shared().isGerman() ? german : english;
}

} // namespace

namespace ShellStrings {

QString applicationName() {
    return u"Orvane"_s;
}
QString settings() {
    return pick(u"Settings \u2026"_s, u"Einstellungen \u2026"_s);
}
QString settingsTitle() {
    return pick(u"Settings"_s, u"Einstellungen"_s);
}
QString view() {
    return pick(u"View"_s, u"Darstellung"_s);
}
QString edit() {
    return pick(u"Edit"_s, u"Bearbeiten"_s);
}
QString copy() {
    return pick(u"Copy"_s, u"Kopieren"_s);
}
QString paste() {
    return pick(u"Paste"_s, u"Einf\u00FCgen"_s);
}
QString closeButton() {
    return pick(u"Close"_s, u"Schlie\u00DFen"_s);
}
QString minimizeButton() {
    return pick(u"Minimize"_s, u"Minimieren"_s);
}
QString calculator() {
    return pick(u"Calculator"_s, u"Rechner"_s);
}

} // namespace ShellStrings
