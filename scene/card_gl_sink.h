// The card mesh drawn into OpenGL in immediate mode.
#pragma once

#include "scene/card_mesh.h"

class TCardGLSink final : public TCardMeshSink {
public:
    void begin(unsigned primitive) override;
    void vertex(const TMeshVertex& v, TSilhouetteList list) override;
    void end() override;
};
