// A mesh sink that keeps what the card mesh or a shadow volume sends: its primitives with
// their vertices.
#pragma once

#include "scene/card_mesh.h"

#include <vector>

struct RecordedPrimitive {
    unsigned kind;
    std::vector<TMeshVertex> vertices;
    std::vector<TSilhouetteList> lists;
};

class MeshRecorder final : public TCardMeshSink {
public:
    void begin(unsigned primitive) override { primitives.push_back({primitive, {}, {}}); }
    void vertex(const TMeshVertex& v, TSilhouetteList list) override {
        primitives.back().vertices.push_back(v);
        primitives.back().lists.push_back(list);
    }
    void end() override {}

    std::size_t vertexCount() const {
        std::size_t n = 0;
        for (const RecordedPrimitive& p : primitives) n += p.vertices.size();
        return n;
    }
    std::vector<RecordedPrimitive> primitives;
};

// A card of picture size 178 x 290 at card scale 0.96, as drawCard makes it.
inline TCardWork cardWork(int pile, int slot) {
    TCardWork w;
    w.W = 178 * 0.96f * 1.03f;
    w.H = 290 * 0.96f * 0.96f;
    w.pile = pile;
    w.slot = slot;
    w.bend = 7;
    return w;
}
