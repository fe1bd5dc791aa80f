// The width of a text in the GUI font, from the glyph width table the texture loader measures.
#include "talmu/application.h"

float TTLMApplication::charwidth(std::string_view text) const {
    auto width = [this](unsigned char c) { return static_cast<float>(appoptions.charwidths[c]); };
    float sum = 0;
    bool marked = false; // the byte after 0xE1 counts as byte 0
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (marked) {
            b = 0;
            marked = false;
        } else if (b == 0xE1) {
            marked = i + 1 < text.size();
            continue;
        }
        if (b >= 0x98 && b <= 0x9F)
            sum += width('X') * (1.0f / 70); // wide icon glyphs
        else
            sum += width(b >= 0x97 ? 'o' : b) * 0.01f;
    }
    return sum * fratio;
}
