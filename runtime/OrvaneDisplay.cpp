/*
 * Decodes registers a and b into a minus flag and ten cells, and renders those as one line of
 * text. With displayOn false the constructor returns early and leaves the default blank display.
 */
#include "OrvaneDisplay.h"

#include "ACT.h"

OrvaneDisplay::OrvaneDisplay(const ACT& act) {
    if (!act.displayOn) {
        return;
    }
    const int a12 = act.a[12] & 0x0F;
    const int b12 = act.b[12] & 0x0F;
    minus = (b12 & 4) != 0 || (b12 == 2 && a12 == 8);
    for (int cell = 0; cell < digits; ++cell) {
        const int i = 12 - cell;
        const int ai = act.a[i] & 0x0F;
        const int bi = act.b[i] & 0x0F;
        if (bi == 6) {
            cells[cell] = {ai == 9 ? '-' : ' ', false, false};
        } else {
            // b = 1 lights the point alone, while 2 or 3 lights point and comma together, so
            // line() tests the comma first.
            cells[cell] = {characters[ai], (bi & 3) != 0, (bi & 2) != 0};
        }
    }
}

std::string OrvaneDisplay::line() const {
    std::string text(1, minus ? '-' : ' ');
    for (const DisplayCell& cell : cells) {
        text += cell.character;
        if (cell.comma) {
            text += ',';
        } else if (cell.point) {
            text += '.';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}
