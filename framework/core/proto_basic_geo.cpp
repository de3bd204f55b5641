/*
 * Builds shapes from component settings: a flat rectangle written into an existing mesh, and a
 * ring of capsule child objects placed around the local Y axis. Each generator replaces what an
 * earlier run left, so it can run again after a setting changes. The rectangle is gathered in
 * local arrays and handed to the mesh only at the end.
 */
#include "framework/core/proto_basic_geo.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

void ProtoBasicGeo::Generate() {
    tivra::MeshRenderer* holder = Owner().GetComponent<tivra::MeshRenderer>();
    if (!holder) {
        tivra::Log::Error("ProtoBasicGeo.Generate failing - mesh filter missing");
        return;
    }
    if (!holder->mesh) {
        return;
    }
    // Checked before the mesh is written, so an unknown pattern leaves it as it was. Without a
    // mesh the method has already returned and does not throw.
    if (Pattern != EPattern::PlaneXY && Pattern != EPattern::PlaneXZ) {
        throw std::out_of_range("ProtoBasicGeo pattern out of range");
    }
    std::vector<tivra::Vec3> vertices, normals;
    std::vector<uint32_t> triangles;
    std::vector<tivra::Vec2> uvs;
    float x = Size.x, y = Size.y, z = Size.z;
    // Each side appends four vertices of its own, because the two sides need opposite normals; b
    // moves the indices past the vertices already there. With both sides on, the back starts at b
    // = 4 and its first triangle is 4, 6, 5.
    auto side = [&](bool front) {
        uint32_t b = uint32_t(vertices.size());
        if (Pattern == EPattern::PlaneXY) {
            vertices.insert(vertices.end(),
                            {{-x / 2, -y / 2, 0}, {-x / 2, y / 2, 0}, {x / 2, y / 2, 0}, {x / 2, -y / 2, 0}});
        } else {
            vertices.insert(vertices.end(),
                            {{-x / 2, 0, -z / 2}, {-x / 2, 0, z / 2}, {x / 2, 0, z / 2}, {x / 2, 0, -z / 2}});
        }
        if (front) {
            triangles.insert(triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        } else {
            triangles.insert(triangles.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        }
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        tivra::Vec3 n =
            Pattern == EPattern::PlaneXY ? tivra::Vec3(0, 0, front ? 1 : -1) : tivra::Vec3(0, front ? 1 : -1, 0);
        normals.insert(normals.end(), {n, n, n, n});
    };
    if (GenerateFrontSide) {
        side(true);
    }
    if (GenerateBackSide) {
        side(false);
    }
    // With both sides switched off the arrays are empty, and the mesh is emptied too.
    tivra::Mesh& mesh = *holder->mesh;
    mesh.positions = vertices;
    mesh.indices = triangles;
    mesh.uvs = uvs;
    mesh.normals = normals;
    mesh.colors.clear();
    mesh.Changed();
}

void ProtoRingCollider::Generate() {
    // Gathered first, so that destroying children cannot disturb the walk over the child list. The
    // old ring goes even when the segment count is then refused.
    std::vector<tivra::SceneObject*> old;
    old.reserve(Owner().ChildCount());
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        old.push_back(Owner().Child(i));
    }
    for (tivra::SceneObject* child : old) {
        child->SetActive(false);
        tivra::Destroy(child);
    }
    // Below three segments the spacing and the capsule length divide by zero or go negative.
    if (segmentCount < 3) {
        tivra::Log::Error("ProtoRingCollider needs at least 3 segments");
        return;
    }
    // Longer than the gap between neighbours, so the capsules overlap. Radius 10 with 16 segments
    // gives 62.83 / 14 * 1.1, about 4.94, against an arc of about 4.19 between centres.
    float height = radius * 2 * tivra::kPi / (segmentCount - 2) * 1.1f;
    for (int i = 0; float(i) < segmentCount; ++i) {
        tivra::SceneObject* segment = Owner().CreateChild("RingCollider " + std::to_string(i));
        // Dividing by one less than the count puts the last segment at 360 degrees, closing the
        // ring: 16 segments stand 24 degrees apart.
        tivra::Quat around = tivra::AngleAxis(float(i) / (segmentCount - 1) * 360.0f, {0, 1, 0});
        segment->SetLocalPosition(around * tivra::Vec3(radius, 0, 0));
        segment->SetLocalRotation(around);
        // The engine's capsules run along their local Y; the ring's along the segment's Z.
        tivra::SceneObject* capsule = segment->CreateChild("Capsule");
        capsule->SetLocalRotation(tivra::AngleAxis(90, {1, 0, 0}));
        auto* collider = capsule->AddComponent<tivra::CapsuleCollider>();
        collider->SetSize(width, height);
        collider->SetMaterial(material);
    }
}

}  // namespace TivProto
