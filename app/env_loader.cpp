#include "app/env_loader.h"

#include "app/glapp.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window.h"

TEnvLoader fileEnvLoader() {
    TEnvLoader l;
    l.exists = [](const std::string& path) { return plat::fileExists(plat::resolvePath(path)); };
    l.readFile = [](const std::string& path, std::size_t limit) { return plat::readSmallFile(path, limit); };
    l.writeFile = [](const std::string& path, const std::string& bytes) {
        return plat::writeFileSafely(plat::resolvePath(path), bytes);
    };
    l.loadTexture = [](const std::string&) { return 0; };
    l.loadCustomTexture = [](const std::string&) { return 0; };
    l.uploadPicture = [](const plat::Picture&) { return 0; };
    l.freeTexture = [](std::int32_t) {};
    l.progress = [](int) {};
    l.caption = [](const std::string&) {};
    l.log = [](const std::string&) {};
    return l;
}

TEnvLoader formEnvLoader(Tglapp& form) {
    TEnvLoader l = fileEnvLoader();
    // Without a GL context (a form that is built but not run) there is no texture to make.
    l.loadTexture = [&form](const std::string& path) {
        return plat::glContextReady() ? form.ltexLoad(path, 0, false) : 0;
    };
    l.loadCustomTexture = [&form](const std::string& path) {
        return plat::glContextReady() ? form.ctexLoad(path, form.filter) : 0;
    };
    l.uploadPicture = [&form](const plat::Picture& picture) {
        return plat::glContextReady() ? form.ltexLoadPicture(picture) : 0;
    };
    l.freeTexture = [&form](std::int32_t id) {
        if (plat::glContextReady()) form.ltexFree(id);
    };
    // The loading screen is drawn again only when its bar moves: a software renderer spends
    // more on the drawing than on the textures.
    l.progress = [&form](int percent) {
        if (percent != form.loadpos) form.SetPos(percent, false);
    };
    l.caption = [&form](const std::string& text) { form.SetiCaption(text); };
    l.log = [&form](const std::string& line) { form.AppendErrorLog(line); };
    return l;
}
