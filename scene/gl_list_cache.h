// Display lists of geometry that stays the same from frame to frame: compiled (and drawn) the
// first time a key is asked for, called after. The lists belong to the OpenGL context, so a new
// context drops them; past `capacity` keys the cache starts afresh, so it never grows unbounded.
#pragma once

#include <cstddef>
#include <functional>
#include <map>

// Deletes the lists first..first+count-1 of the current context; new list names; the context
// generation of plat::glContextGeneration.
void deleteGlLists(unsigned first, std::size_t count);
unsigned newGlList();
unsigned currentGlContext();
// Compiles `draw` into list `name` and executes it at once; calls a compiled list.
void compileGlList(unsigned name, const std::function<void()>& draw);
void callGlList(unsigned name);

template <class Key>
class TGlListCache {
public:
    explicit TGlListCache(std::size_t capacity) : capacity(capacity) {}

    void draw(const Key& key, const std::function<void()>& geometry) {
        if (generation != currentGlContext()) forget();
        const auto found = lists.find(key);
        if (found != lists.end()) {
            callGlList(found->second);
            return;
        }
        if (lists.size() >= capacity) forget();
        const unsigned name = newGlList();
        if (name == 0) { // no list to be had: drawn as it comes
            geometry();
            return;
        }
        lists.emplace(key, name);
        compileGlList(name, geometry);
    }

private:
    void forget() {
        if (generation == currentGlContext())
            for (const auto& entry : lists) deleteGlLists(entry.second, 1);
        lists.clear();
        generation = currentGlContext();
    }

    std::size_t capacity;
    unsigned generation = 0;
    std::map<Key, unsigned> lists;
};
