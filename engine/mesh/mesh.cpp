/*
 * Keeps the named meshes in one list, where a mesh's id is its index; entries are never removed,
 * so ids stay valid. Register stores only the builder. The first Get runs it and measures the
 * result, and Release drops the mesh but leaves the builder and bounds for later calls.
 */
#include "engine/mesh/mesh.h"

#include <algorithm>
#include <memory>

namespace eng {

namespace {

struct Entry {
    std::string name;
    MeshLibrary::Builder build;
    std::unique_ptr<Mesh> mesh;
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool measured = false;  // low and high hold the bounds
};

// Created at the first call, so registering from another file's static initialiser works in any
// order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

int MeshLibrary::Register(const std::string& name, Builder build) {
    if (int id = Find(name); id >= 0) return id;
    Entries().push_back({name, std::move(build), nullptr});
    return static_cast<int>(Entries().size()) - 1;
}

int MeshLibrary::Find(const std::string& name) {
    const auto& e = Entries();
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i].name == name) return static_cast<int>(i);
    return -1;
}

int MeshLibrary::Count() {
    return static_cast<int>(Entries().size());
}

const std::string& MeshLibrary::Name(int id) {
    static const std::string none;
    // The reference points into the list and holds only until a Register call makes the list grow.
    return id >= 0 && id < Count() ? Entries()[static_cast<std::size_t>(id)].name : none;
}

const Mesh& MeshLibrary::Get(int id) {
    static const Mesh empty;
    if (id < 0 || id >= Count()) return empty;
    Entry& e = Entries()[static_cast<std::size_t>(id)];
    if (!e.mesh) {
        e.mesh = std::make_unique<Mesh>(e.build ? e.build() : Mesh{});
        for (std::size_t i = 0; i < e.mesh->vertices.size(); ++i) {
            const MeshVertex& v = e.mesh->vertices[i];
            const float p[3] = {v.px, v.py, v.pz};
            for (int k = 0; k < 3; ++k) {
                // The first vertex sets both corners. Starting from 0 would stretch the box to the
                // origin: x values 2 and 5 must give low 2.
                e.low[k] = i ? std::min(e.low[k], p[k]) : p[k];
                e.high[k] = i ? std::max(e.high[k], p[k]) : p[k];
            }
        }
        e.measured = true;
    }
    return *e.mesh;
}

void MeshLibrary::Bounds(int id, float low[3], float high[3]) {
    for (int k = 0; k < 3; ++k) low[k] = high[k] = 0;
    if (id < 0 || id >= Count()) return;
    // Tests measured rather than mesh, so a released mesh is not rebuilt just for its bounds.
    if (!Entries()[static_cast<std::size_t>(id)].measured) Get(id);
    const Entry& e = Entries()[static_cast<std::size_t>(id)];
    for (int k = 0; k < 3; ++k) low[k] = e.low[k], high[k] = e.high[k];
}

void MeshLibrary::Release(int id) {
    if (id >= 0 && id < Count()) Entries()[static_cast<std::size_t>(id)].mesh.reset();
}

}  // namespace eng
