#include "scene/loaders/obj_model.h"

#include "scene/materials/mesh_standard_material.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

namespace scene {
namespace {

constexpr char kTwoMaterials[] = R"(# a unit square in two materials
mtllib body.mtl
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vn 0 0 1
usemtl paint
f 1/1/1 2/2/1 3/3/1
usemtl glass
f -4 -2 -1
usemtl unused
)";

constexpr char kLibrary[] = R"(newmtl paint
Kd 1 0.5 0
map_Kd -bm 1 textures/paint.png
newmtl glass
Kd 0 0 1
Tr 0.75
)";

TEST(SceneObjLoader, ReadsPartsPerMaterialWithNegativeIndicesAndFlatNormals)
{
    QString error;
    const auto model = ObjModel::parse(kTwoMaterials, &error);
    ASSERT_TRUE(model) << error.toStdString();
    EXPECT_EQ(model->materialLibraries, QStringList{QStringLiteral("body.mtl")});
    ASSERT_EQ(model->parts.size(), 2u) << "empty runs are dropped";
    EXPECT_EQ(model->parts[0].material, QStringLiteral("paint"));
    EXPECT_EQ(model->parts[0].positions.size(), 9u);
    EXPECT_EQ(model->parts[0].uvs[4], 1.0f);
    // Second face: vertices 1, 3, 4 by negative index; no normals in the file: flat +Z.
    const std::vector<float> expected{0, 0, 0, 1, 1, 0, 0, 1, 0};
    EXPECT_EQ(model->parts[1].positions, expected);
    EXPECT_EQ(model->parts[1].normals[2], 1.0f);
}

TEST(SceneObjLoader, BuildsMeshesWithLibraryMaterials)
{
    QString error;
    const MtlLibrary library = MtlLibrary::parse(kLibrary, &error);
    ASSERT_TRUE(error.isEmpty());
    ASSERT_EQ(library.materials.size(), 2);
    EXPECT_EQ(library.materials[QStringLiteral("paint")].diffuseMap,
              QStringLiteral("textures/paint.png"));
    EXPECT_FLOAT_EQ(library.materials[QStringLiteral("glass")].opacity, 0.25f);

    QStringList requested;
    const auto group =
        ObjModel::parse(kTwoMaterials, &error)->toObject(library, [&](const QString &path) {
            requested.append(path);
            return std::shared_ptr<Texture>();
        });
    ASSERT_EQ(group->children().size(), 2u);
    const auto &glass = static_cast<const Mesh &>(*group->children()[1]);
    const auto &material = static_cast<const MeshStandardMaterial &>(*glass.material);
    EXPECT_EQ(material.color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(material.transparent);
    EXPECT_EQ(requested, QStringList{QStringLiteral("textures/paint.png")});
}

TEST(SceneObjLoader, BadInputFailsWithTheLine)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"bad number", "v 0 0 zero\n", "OBJ line 1: unreadable vertex"},
        {"index past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n",
         "OBJ line 4: vertex index outside the data"},
        {"index zero", "v 0 0 0\nf 0 1 1\n", "OBJ line 2: vertex index outside the data"},
        {"too few corners", "v 0 0 0\nf 1 1\n", "OBJ line 2: a face needs three vertices"},
        {"bad normal index", "v 0 0 0\nf 1//3 1//3 1//3\n",
         "OBJ line 2: normal index outside the data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(ObjModel::parse(c.text, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.message));
    }
    QString error;
    EXPECT_TRUE(MtlLibrary::parse("newmtl a\nKd 1 x 0\n", &error).materials.isEmpty());
    EXPECT_EQ(error, QStringLiteral("MTL line 2: unreadable Kd"));
}

} // namespace
} // namespace scene
