// The framework's own dialogs. Until the dialog model builds them, the settings they hold live
// in the option record directly.
#include "talmu/application.h"

void TTLMApplication::CreateFrameworkDialogs() {}

void TTLMApplication::CreateMessageBoxButtons() {}

void TTLMApplication::SetGraphicsWindowed(int resEntry) {
    appoptions.wantfull = 0;
    appoptions.resindex = resEntry;
}

void TTLMApplication::SetGraphicsFullscreen(int modeIndex) {
    appoptions.wantfull = 1;
    appoptions.fullindex = modeIndex;
}

void TTLMApplication::SetGraphicsDetail(bool effects, int texdetail, int detail3d, int fxdetail) {
    appoptions.shadows = effects;
    appoptions.mirror = effects;
    appoptions.texdetail = texdetail;
    appoptions.detail3d = detail3d;
    appoptions.nohighfx = fxdetail < 3;
    appoptions.lowfx = fxdetail == 1;
}

std::string TTLMApplication::FolderFieldCaption() const {
    return folderFieldText;
}

void TTLMApplication::SetFolderFieldCaption(const std::string& caption) {
    folderFieldText = caption;
}

void TTLMApplication::ShowFpsLabels(const std::string&) {}

void TTLMApplication::ShowWindowSizeLabels() {}
