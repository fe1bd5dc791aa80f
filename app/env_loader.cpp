#include "app/env_loader.h"

#include "app/glapp.h"
#include "platform/files.h"
#include "platform/paths.h"

TEnvLoader fileEnvLoader() {
    TEnvLoader l;
    l.exists = [](const std::string& path) { return plat::fileExists(plat::resolvePath(path)); };
    l.readFile = [](const std::string& path) { return plat::readFile(path); };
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
    l.loadTexture = [&form](const std::string& path) { return form.ltexLoad(path, 0, false); };
    l.loadCustomTexture = [&form](const std::string& path) { return form.ctexLoad(path, form.filter); };
    l.uploadPicture = [&form](const plat::Picture& picture) { return form.ltexLoadPicture(picture); };
    l.freeTexture = [&form](std::int32_t id) { form.ltexFree(id); };
    l.progress = [&form](int percent) { form.SetPos(percent, false); };
    l.caption = [&form](const std::string& text) { form.SetiCaption(text); };
    l.log = [&form](const std::string& line) { form.AppendErrorLog(line); };
    return l;
}
