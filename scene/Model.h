#pragma once
/// @file
/// A mesh loaded from a model file, with its materials and textures: one mesh subset per material.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

#pragma GCC visibility push(default)

/// A model read from a file; create it with CreateModel().
class Model : public GraphicObject {
public:
    /// Reads `file` below `resources\models` (see CreateModel()).
    explicit Model(const wchar_t* file);
    /// A copy, registered with the scene: the same geometry, materials and textures.
    Model(const Model& src) = default;
    /// Takes the geometry, materials and textures of another model.
    Model& operator=(const Model& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new Model(*this); }
    /// Whether the file was read: a model that could not be read draws nothing.
    bool loaded() const { return graphic() != nullptr; }

private:
    struct Parts;
    static Parts read(const wchar_t* file);
    explicit Model(Parts&& parts);
};

/// A model read from `file`, a path below `resources\models` (`L"rover.gltf"`,
/// `L"ships\\cutter.obj"`), in any format Debian's assimp reads: glTF 2 (`.gltf` with its buffers,
/// or `.glb`), OBJ with its `.mtl`, the DirectX `.x` format, FBX, Collada and more. Each material
/// becomes one subset, coloured by its diffuse colour and opacity and textured by its diffuse texture
/// (an image file the model names, relative to the model's folder and inside it: a texture path with
/// `..` or an absolute one is refused; an image held inside the model file, as a `.glb` may hold, is
/// not used). The geometry is read in the model's own units, node transforms
/// applied, in the framework's left-handed axes; the frame sits at the model's origin and the bounding
/// radius reaches its farthest vertex, so it collides and is culled as its vertices lie.
///
/// The importer reads the file in a child process of its own, so that a damaged file that crashes it
/// (or holds it more than 30 s) costs that process alone. A file that cannot be read (missing,
/// damaged, larger than 64 MiB, with more than 21845 triangles, or naming a file outside its folder)
/// is reported as "Model::01 Couldn't read the model: " followed
/// by the reason and a line naming the file; the object is still made, draws nothing and has no radius,
/// and the program goes on.
iObject* CreateModel(const wchar_t* file);

#pragma GCC visibility pop
