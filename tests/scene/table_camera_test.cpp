// The fixed table camera against a matrix composed here from the camera's steps, and the 3x3
// helpers of the shadow code on rotations.
#include "table_scene.h"

#include "scene/frame_passes.h"

#include <GL/gl.h>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Matrix = std::array<double, 16>; // column-major

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Column-major product a·b, so b acts on a point first. GL's own glTranslate and glRotate multiply
// on the right in the same way. The sums need r to start at zero.
Matrix times(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
    return r;
}

Matrix translation(double x, double y, double z) {
    Matrix m = identity();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

// A rotation about a coordinate axis (0 x, 1 y, 2 z), counter-clockwise seen from the axis' tip.
Matrix rotation(double degrees, int axis) {
    // i and j are the two axes after the given one in cyclic order, which gives all three axes the
    // same sign pattern. For axis 2 they are 0 and 1, so m[1] = s and m[4] = -s, and 90 degrees
    // turn x into y.
    const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    Matrix m = identity();
    m[i * 4 + i] = c, m[j * 4 + j] = c;
    m[i * 4 + j] = s, m[j * 4 + i] = -s;
    return m;
}

// For a rotation a holds the degrees, and b and c are not read.
struct Step {
    char kind; // 't' translate, 'x' / 'z' rotate
    double a, b, c;
};

// Steps stand in the order of the GL calls, so the last one reaches a vertex first. Any kind other
// than 't' and 'x' turns about z.
Matrix compose(const std::vector<Step>& steps) {
    Matrix m = identity();
    for (const Step& s : steps)
        m = times(m, s.kind == 't' ? translation(s.a, s.b, s.c) : rotation(s.a, s.kind == 'x' ? 0 : 2));
    return m;
}

// The steps before the turn are undone after it in reverse order with opposite signs. At angle 0
// they cancel and just the final drop of 0.12 is left. A changed number must therefore be changed
// in its mirrored step too.
std::vector<Step> tableTurn(double angle) {
    return {{'x', -55, 0, 0},   {'t', 0, 2.4, 0.2},   {'t', -1.62, 3.15, -2.57}, {'t', 1.68, -2.1, 0},
            {'z', angle, 0, 0}, {'t', -1.68, 2.1, 0}, {'t', 1.62, -3.15, 2.57},  {'t', 0, -2.4, -0.2},
            {'x', 55, 0, 0},    {'t', 0, -0.12, 0}};
}

std::vector<Step> cameraSteps() {
    std::vector<Step> steps = {{'t', 0, -0.09, -0.28}, {'t', 0.6, 0.3, -0.6}, {'t', 0, 1, 0},   {'t', 0, 0.08, 0},
                               {'x', -17, 0, 0},       {'t', 0, 0.12, -0.3},  {'t', 0, 0.12, 0}};
    for (const Step& s : tableTurn(60)) steps.push_back(s);
    return steps;
}

// The table's frame: the whole camera, then up to the table's corner again.
std::vector<Step> tableFrameSteps() {
    // These four steps cancel the end of tableTurn(60) one by one, from the drop of 0.12 back to
    // the shift by (1.62, -3.15, 2.57). What remains ends with the translation by (-1.68, 2.1, 0)
    // after the turn.
    std::vector<Step> steps = cameraSteps();
    for (const Step& s :
         std::vector<Step>{{'t', 0, 0.12, 0}, {'x', -55, 0, 0}, {'t', 0, 2.4, 0.2}, {'t', -1.62, 3.15, -2.57}})
        steps.push_back(s);
    return steps;
}

Matrix modelview() {
    Matrix m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// The tolerance leaves room for a GL that keeps its matrix stack in floats, while the expected
// side is computed in doubles.
void expectNear(const Matrix& actual, const Matrix& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "entry " << i;
}

using TableCamera = TableScene;

TEST_F(TableCamera, CameraIsTheComposedMatrix) {
    glMatrixMode(GL_MODELVIEW);
    setTableCamera();
    expectNear(modelview(), compose(cameraSteps()));
}

// The table shares the card world's turn: its frame lies at the table's corner of the camera.
TEST_F(TableCamera, TableFrameIsTheCameraAtTheTablesCorner) {
    glMatrixMode(GL_MODELVIEW);
    // No setTableCamera call comes first, yet the expected steps begin with the whole camera, so
    // the transform has to bring the camera along itself.
    tableBaseTransform();
    expectNear(modelview(), compose(tableFrameSteps()));
}

TEST_F(TableCamera, DebugViewsTurnTheTableByAnimationAngleThree) {
    form->globalmoves[3] = 30;
    glMatrixMode(GL_MODELVIEW);
    struct ViewCase {
        int view;
        std::vector<Step> extra;
    };
    // View 1 begins by lifting the camera's last drop of 0.12, so its turn of 30 joins the
    // camera's 60 about the same pivot and makes 90. The shift in view 2 stands between the two
    // turns and keeps them apart.
    std::vector<Step> view1 = {{'t', 0, 0.12, 0}}, view2 = {{'t', 0, 0.12, 0}, {'t', 4, -0.5, -3}};
    for (const Step& s : tableTurn(30)) view1.push_back(s), view2.push_back(s);
    const ViewCase cases[] = {{1, view1}, {2, view2}, {3, {{'z', 30, 0, 0}}}};
    for (const ViewCase& c : cases) {
        form->appoptions.debugflags[8] = static_cast<std::uint8_t>(c.view);
        // The calls follow one another without a reset, and each result is compared with a product
        // that starts at the identity, so the camera may not pile up on the previous view.
        setTableCamera();
        std::vector<Step> steps = cameraSteps();
        steps.insert(steps.end(), c.extra.begin(), c.extra.end());
        SCOPED_TRACE(c.view);
        expectNear(modelview(), compose(steps));
    }
}

TEST(MatrixHelpers, TransformUsesTheRotationPartOnly) {
    Matrix m = rotation(90, 2);
    m[12] = 5, m[13] = 6, m[14] = 7; // a translation the helper must ignore
    double out[3];
    // The result is the first column, (0, 1, 0). With the translation added it would be (5, 7, 7),
    // and with rows and columns swapped (0, -1, 0).
    transformVec3(m.data(), out, 1, 0, 0);
    EXPECT_NEAR(out[0], 0, 1e-12);
    EXPECT_NEAR(out[1], 1, 1e-12);
    EXPECT_NEAR(out[2], 0, 1e-12);
    const Matrix r = times(rotation(30, 0), rotation(-45, 1));
    // 0.5, -2 and 3 are exact in float as well, so the tight tolerance of 1e-9 can hold.
    transformVec3(r.data(), out, 0.5f, -2, 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(out[row], r[row] * 0.5 + r[4 + row] * -2 + r[8 + row] * 3, 1e-9) << row;
}

TEST(MatrixHelpers, InverseOfARotationIsItsTransposeAndTheRestStays) {
    const Matrix rotations[] = {rotation(90, 2), rotation(-55, 0), times(rotation(17, 0), rotation(60, 2)),
                                times(times(rotation(35, 0), rotation(-120, 1)), rotation(8, 2))};
    for (const Matrix& m : rotations) {
        Matrix r;
        // The filler shows which entries the helper writes: the nine of the 3x3 part change, the
        // fourth row and column must keep exactly 42.
        r.fill(42);
        invertMatrix3(m.data(), r.data());
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) EXPECT_NEAR(r[col * 4 + row], m[row * 4 + col], 1e-6);
        for (int i : {3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(r[i], 42) << i;
    }
    // A scaled matrix shows that it divides by the determinant.
    Matrix scaled = identity();
    // The determinant is 2 · 4 · 0.5 = 4 and the diagonal cofactors are 2, 1 and 8, which gives
    // 0.5, 0.25 and 2 after the division. Rotations have determinant 1 and cannot show this.
    scaled[0] = 2, scaled[5] = 4, scaled[10] = 0.5;
    Matrix r = identity();
    invertMatrix3(scaled.data(), r.data());
    EXPECT_NEAR(r[0], 0.5, 1e-7);
    EXPECT_NEAR(r[5], 0.25, 1e-7);
    EXPECT_NEAR(r[10], 2, 1e-7);
}

} // namespace
