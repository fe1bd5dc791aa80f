// The entry of the element painters: until they land, an element shows its caption.
#include "talmu/application.h"

void TTLMApplication::PaintElement(int dialog, int element, int) {
    const TTLMDialog& d = DialogRecord(dialog);
    const TTLMElement& e = ElementRecord(dialog, element);
    std::string caption;
    ReadCaption(dialog, element, caption);
    static std::string out; // reused: painting allocates nothing once it has grown
    const float scale = e.scale > 0 ? e.scale : 1;
    bprintit(caption, e.enabled ? e.mousestate : 3, scale, static_cast<float>(d.x + e.x + dialogslide),
             static_cast<float>(d.y + e.y), 1, 2, 0, e.fade.alpha * d.fade.alpha, d.x + e.x + e.width, false, "", out);
}
