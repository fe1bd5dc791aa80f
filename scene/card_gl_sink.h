// The card mesh and the shadow volumes drawn into OpenGL in immediate mode.
#pragma once

#include "scene/card_mesh.h"

class TCardGLSink final : public TCardMeshSink {
public:
    // Positions only (the shadow volumes), or with texture coordinates and colours.
    explicit TCardGLSink(bool positionsOnly) : positionsOnly(positionsOnly) {}
    void begin(unsigned primitive) override;
    void vertex(const TMeshVertex& v, TSilhouetteList list) override;
    void end() override;

private:
    bool positionsOnly;
};
