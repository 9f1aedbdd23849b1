/*
 * Builds small scenes in a live engine, has the scene renderer flatten them into a draw list, and
 * checks the numbers in that list, so no window or pixels are needed. The usual path is to create
 * objects, set component fields, call Build, then read the shapes, UI items or camera. The
 * fixture's engine, renderer and list are shared by the helpers and last for one test. Build must
 * be called again after a change or a passed frame, because the list shows the scene only as it
 * stood at the last call.
 */
#include "render/scene_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/scene/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

using eng::GameObject;
using eng::Quaternion;
using eng::Vector3;
using render::DrawList;
using render::UiItem;

namespace {

// GoogleTest makes a fresh fixture for each test, so objects, time and renderer state start anew.
// Within one test the same renderer and list are reused from Build to Build, which also checks
// that nothing of an earlier picture stays behind.
class SceneRendererTest : public ::testing::Test {
protected:
    // A virtual clock makes time depend on the steps passed to Frame rather than on how fast the
    // machine runs, so fades, bobs and effects can be checked with exact numbers.
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    render::SceneRenderer scene;
    // Build refills this list in place, so pointers and references to its items must be taken
    // again after each Build.
    DrawList list;

    // Half of a 1080 by 1920 canvas each way, so a length of 400 canvas units comes out as 200
    // pixels. The expected UI numbers below rest on this factor of 0.5.
    void SetUp() override { engine.ui().screenSize = {540, 960}; }
    // The size passed here must match the screenSize set in SetUp. A test that needs another size
    // sets both itself and calls the renderer directly.
    void Build() { scene.Build(engine, list, 540, 960); }

    // World shapes are drawn only through an enabled camera with this tag, so tests of shapes call
    // this first. Tests of UI alone can do without it.
    GameObject& MainCamera() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<eng::Camera>();
        return cam;
    }
    // Returns the component itself, so a caller can go on to set its size, offset, shadow or bob
    // before the next Build.
    eng::Shape& AddShape(GameObject& g, eng::ShapeKind kind = eng::ShapeKind::Box) {
        auto& s = g.AddComponent<eng::Shape>();
        s.kind = kind;
        return s;
    }
    // The order in which canvases are made matters as well as the sorting order: it decides
    // between canvases that share one.
    GameObject& Canvas(int order = 0) {
        GameObject& c = GameObject::Create("Canvas");
        c.AddComponent<eng::Canvas>().sortingOrder = order;
        c.AddComponent<eng::RectTransform>();
        return c;
    }
    // Places a rect by its corner in canvas units, relative to its parent. A label at (100, 200)
    // inside a button at (100, 200) therefore lies at (200, 400) on the canvas.
    GameObject& Ui(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& g = GameObject::Create(name);
        g.transform().SetParent(&parent.transform(), false);
        auto& rt = g.AddComponent<eng::RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so sizeDelta is the
        // rect's whole size. The pivot at the same corner makes x and y the offset of that corner.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return g;
    }
    // Compares the renderer's vector type with the engine's, part by part. The tolerance absorbs
    // rounding from two separate chains of matrix and quaternion arithmetic.
    static void ExpectNear(render::Vec3 a, Vector3 b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

TEST_F(SceneRendererTest, ShapesFollowTheHierarchyAndItsActiveFlags) {
    MainCamera();
    GameObject& parent = GameObject::Create("Parent");
    // Move, turn and scale are all set on the parent, and the child adds a turn of its own, so
    // multiplying the transforms in the wrong order would put the points elsewhere.
    parent.transform().SetLocalPosition({1, 2, 10});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
    auto& shape = AddShape(child, eng::ShapeKind::Capsule);
    shape.offset = {0, 0.5f, 0};
    shape.size = {1, 2, 1};
    shape.color = {0.2f, 0.4f, 0.6f, 1};
    shape.look = eng::ShapeLook::Striped;
    GameObject& hidden = GameObject::Create("Hidden");
    AddShape(hidden);
    hidden.SetActive(false);
    GameObject& underHidden = GameObject::Create("UnderHidden");
    underHidden.transform().SetParent(&hidden.transform(), false);
    AddShape(underHidden);

    Build();
    // Only the child's capsule is left: one box is switched off itself, and the other is still
    // active but lies under a parent that is not.
    ASSERT_EQ(list.shapes.size(), 1u);
    const render::ShapeItem& item = list.shapes[0];
    EXPECT_EQ(item.kind, render::ShapeKind::Capsule);
    EXPECT_EQ(item.look, render::Look::Striped);
    // The size stays as it was set, although the parent doubles everything. The scale is carried
    // by the item's matrix, and putting it in both would apply it twice.
    EXPECT_FLOAT_EQ(item.size.y, 2);
    EXPECT_FLOAT_EQ(item.colour.b, 0.6f);
    // The item's matrix places points where the engine's own transform does, offset included.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0.3f, -2, 5}}) {
        // The offset is added in the child's own space, before its rotation and the parent's
        // scale, so it turns and grows with the object.
        Vector3 expected = child.transform().TransformPoint(p + shape.offset);
        ExpectNear(item.world.TransformPoint({p.x, p.y, p.z}), expected);
    }
    // The flags now swap: the parent box shows and its child is off by its own flag. With the
    // capsule that makes two.
    hidden.SetActive(true);
    underHidden.SetActive(false);
    Build();
    EXPECT_EQ(list.shapes.size(), 2u);
}

TEST_F(SceneRendererTest, CameraGlobalsAndSkyComeFromTheScene) {
    GameObject& cam = MainCamera();
    cam.transform().SetLocalPosition({0, 4, -7});
    cam.transform().SetLocalRotation(Quaternion::Euler(12, 0, 0));
    auto& c = *cam.GetComponent<eng::Camera>();
    c.fieldOfView = 55;
    c.farClipPlane = 250;
    c.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    eng::Shader::SetGlobalFloat("_CurveStrength", 0.0015f);
    eng::Shader::SetGlobalFloat("_CurveStrength2", -0.001f);
    eng::RenderSettings::SetSkyboxFloat("_Rotation", 42);
    Build();
    EXPECT_FLOAT_EQ(list.camera.position.y, 4);
    EXPECT_FLOAT_EQ(list.camera.position.z, -7);
    // The rotation is read back from the engine and compared part by part, so the test depends on
    // no particular order of Euler angles.
    Quaternion q = cam.transform().rotation();
    EXPECT_FLOAT_EQ(list.camera.rotation.x, q.x);
    EXPECT_FLOAT_EQ(list.camera.rotation.w, q.w);
    EXPECT_FLOAT_EQ(list.camera.fovY, 55);
    EXPECT_FLOAT_EQ(list.camera.farPlane, 250);
    EXPECT_FLOAT_EQ(list.clearColour.b, 0.3f);
    EXPECT_FLOAT_EQ(list.curveStrength, 0.0015f);
    EXPECT_FLOAT_EQ(list.curveStrength2, -0.001f);
    EXPECT_FLOAT_EQ(list.sky.rotation, 42);
    EXPECT_TRUE(list.sky.enabled);

    // A camera that is not the main one (untagged, or disabled) shows nothing of the world.
    AddShape(GameObject::Create("Box"));
    // The box was added before this, so the empty shape list is due to the camera and not to an
    // empty world.
    c.SetEnabled(false);
    Build();
    EXPECT_TRUE(list.shapes.empty());
    EXPECT_FALSE(list.sky.enabled);
}

TEST_F(SceneRendererTest, UiDrawsCanvasesInSortingOrderWithButtonLooks) {
    GameObject& top = Canvas(5);
    GameObject& bottom = Canvas(0);  // made later, drawn first
    GameObject& panel = Ui(bottom, "Panel", 0, 0, 1080, 1920);
    panel.AddComponent<eng::Image>().color = {0, 0, 0, 0.5f};
    GameObject& play = Ui(top, "Play", 100, 200, 400, 100);
    auto& image = play.AddComponent<eng::Image>();
    image.color = {1, 0.5f, 0, 1};
    auto& button = play.AddComponent<eng::Button>();
    GameObject& label = Ui(play, "Text", 100, 200, 400, 100);
    auto& text = label.AddComponent<eng::Text>();
    text.text = "Play";
    text.fontSize = 60;
    text.alignment = eng::TextAnchor::UpperRight;

    // The button's face: the last plain shape drawn for it (over its shadow, lip and top edge).
    auto face = [&]() -> const UiItem* {
        const UiItem* last = nullptr;
        // Starts at 1 to pass over the panel, which is itself a plain rect at index 0 and would be
        // taken for a face if the button drew none.
        for (std::size_t i = 1; i < list.ui.size(); ++i)
            if (list.ui[i].kind == UiItem::Kind::Rect && list.ui[i].stroke == 0 && list.ui[i].soft == 0)
                last = &list.ui[i];
        return last;
    };
    // Reads the list at the moment it is called, so one lambda serves after each Build below.
    auto count = [&](auto pred) { return std::count_if(list.ui.begin(), list.ui.end(), pred); };

    Build();
    // The canvas is at half the reference resolution: everything halves.
    ASSERT_GE(list.ui.size(), 3u);
    EXPECT_FLOAT_EQ(list.ui[0].width, 540);
    EXPECT_FLOAT_EQ(list.ui[0].colour.a, 0.5f);
    ASSERT_NE(face(), nullptr);
    // 100 canvas units become 50 pixels and the width of 400 becomes 200, which puts the button's
    // centre at x = 150 for the pressed checks below.
    EXPECT_FLOAT_EQ(face()->x, 50);
    EXPECT_FLOAT_EQ(face()->width, 200);
    EXPECT_FLOAT_EQ(face()->colour.g, 0.5f);
    EXPECT_GT(face()->radius, 0) << "buttons are rounded";
    EXPECT_EQ(count([](const UiItem& u) { return u.soft > 0; }), 1) << "one soft shadow under it";
    const UiItem& t = list.ui.back();
    EXPECT_EQ(t.kind, UiItem::Kind::Text);
    EXPECT_EQ(t.text, "Play");
    EXPECT_FLOAT_EQ(t.fontSize, 30);
    // The single UpperRight anchor is split into a horizontal and a vertical alignment, so both
    // halves are checked.
    EXPECT_EQ(t.hAlign, render::HAlign::Right);
    EXPECT_EQ(t.vAlign, render::VAlign::Top);
    EXPECT_FLOAT_EQ(list.canvasWidth, 540);

    // Held, or pressed a moment ago (a click within one frame): darker and a little smaller,
    // its label with it, about the button's centre.
    for (int way = 0; way < 2; ++way) {
        // Each pass turns on one cause and leaves the other off: first the held flag without a
        // fresh press time, then a press time of now without the flag.
        button.pressedLook = way == 0;
        button.pressedAt = way == 1 ? engine.RealTime() : -1;
        Build();
        ASSERT_NE(face(), nullptr) << way;
        EXPECT_LT(face()->colour.r, 0.9f) << way;
        EXPECT_LT(face()->width, 200) << way;
        // The face shrinks about its centre, 50 + 200 / 2 = 150. Shrinking towards a corner would
        // make the button seem to slide when pressed.
        EXPECT_NEAR(face()->x + face()->width / 2, 150, 0.01f) << way;
        EXPECT_LT(list.ui.back().fontSize, 30) << way;
        EXPECT_EQ(count([](const UiItem& u) { return u.soft > 0; }), 0) << "a pressed button sits flat";
    }
    button.pressedLook = false;
    // The pressed look after a click is brief: a second later the face is back at its full 200
    // pixels.
    button.pressedAt = engine.RealTime() - 1;  // long ago
    Build();
    EXPECT_FLOAT_EQ(face()->width, 200);

    button.hovered = true;
    Build();
    EXPECT_GT(face()->colour.g, 0.5f) << "hovering lightens it";
    button.hovered = false;
    button.selected = true;
    Build();
    // The face is 200 pixels wide, so only an outline lying outside it passes this test. Strokes
    // within the button are not counted.
    EXPECT_EQ(count([](const UiItem& u) { return u.stroke > 0 && u.width > 200; }), 1) << "a ring round it";
    button.selected = false;

    button.interactable = false;
    Build();
    // Disabled: a washed-out grey, half seen through, flat, and its label dimmed with it.
    ASSERT_EQ(list.ui.size(), 3u);
    const render::Rgba& off = list.ui[1].colour;
    // The sum measures how far apart the channels are. For the button's own orange it is |1 - 0.5|
    // + |0.5 - 0| = 1, and a pure grey gives 0.
    EXPECT_LT(std::fabs(off.r - off.g) + std::fabs(off.g - off.b), 0.25f) << "little colour left (was 1)";
    EXPECT_LT(off.a, 0.7f);
    EXPECT_LT(list.ui[2].colour.a, 0.7f);
    EXPECT_LT(list.ui[2].colour.r, 0.8f);

    // Unlike the fading panel in a later test, nothing here has a fade under way, so the button is
    // gone at the next Build and only the panel remains.
    play.SetActive(false);  // its label goes with it
    Build();
    EXPECT_EQ(list.ui.size(), 1u);
}

TEST_F(SceneRendererTest, TheKeysFocusIsRingedOverEverythingUntilAPointerPress) {
    GameObject& canvas = Canvas();
    GameObject& panel = Ui(canvas, "Panel", 0, 0, 1080, 1920);
    GameObject& first = Ui(panel, "First", 100, 200, 400, 100);
    first.AddComponent<eng::Image>().color = {0.2f, 0.6f, 0.2f, 1};
    auto& firstButton = first.AddComponent<eng::Button>();
    GameObject& second = Ui(panel, "Second", 100, 600, 400, 100);
    second.AddComponent<eng::Image>().color = {0.2f, 0.2f, 0.6f, 1};
    second.AddComponent<eng::Button>();
    auto& cover = Ui(panel, "Cover", 0, 0, 1080, 1920).AddComponent<eng::Image>();
    cover.color = {1, 1, 1, 0.2f};  // drawn over the buttons, presses pass through
    cover.raycastTarget = false;
    // Names the button that the first Tab lands on when nothing has the focus yet.
    panel.AddComponent<eng::FocusScope>().first = &firstButton;
    // Rings wider than the first button (400 x 100 canvas units, 200 x 50 pixels here).
    auto rings = [&] {
        // Returns copies, so a ring kept by the test stays valid when a later Build refills the
        // list.
        std::vector<UiItem> out;
        for (const UiItem& u : list.ui)
            if (u.stroke > 0 && u.width > 200) out.push_back(u);
        return out;
    };
    eng::InputState input;
    Build();
    EXPECT_TRUE(rings().empty()) << "no focus shown before a key";

    input.KeyDown(eng::KeyCode::Tab);
    // The key is processed before NextFrame moves the input on, the same order as in a running
    // frame. The ring appears only after the Build that follows.
    engine.ui().ProcessKeys(input);
    input.NextFrame();
    ASSERT_EQ(engine.ui().focusedButton(), &firstButton);
    Build();
    std::vector<UiItem> ring = rings();
    ASSERT_EQ(ring.size(), 2u) << "a white band between dark edges";
    EXPECT_EQ(list.ui.back().stroke, ring.back().stroke) << "drawn last, over the cover";
    // The button covers x from 50 to 250 in pixels, so the ring has to start before the one and
    // end after the other.
    EXPECT_LT(ring[0].x, 50);
    EXPECT_GT(ring[0].x + ring[0].width, 250);
    // The button runs from 200 to 300 canvas units in y, which is 100 to 150 pixels, with its
    // middle at 125.
    EXPECT_NEAR(ring[0].y + ring[0].height / 2, 125, 0.01f) << "round the first button";
    EXPECT_GE(ring[1].stroke, 3.0f) << "wide enough to see at half size";
    EXPECT_GT(ring[1].colour.r, 0.9f);
    EXPECT_LT(ring[0].colour.r, 0.2f);

    // The ring goes with the panel when it is drawn somewhere else (sliding in).
    panel.GetComponent<eng::RectTransform>()->drawOffset = {0, 100};
    Build();
    ASSERT_EQ(rings().size(), 2u);
    // An offset of 100 canvas units is 50 pixels, so the middle moves from 125 to 175. The offset
    // is set on the panel, yet the ring round its button must follow.
    EXPECT_NEAR(rings()[0].y + rings()[0].height / 2, 175, 0.01f);

    // This point lies outside both buttons, which start at x = 50, so the press hides the focus
    // without having to hit a button.
    input.MouseDown({10, 10});
    engine.ui().ProcessKeys(input);
    input.MouseUp({10, 10});
    input.NextFrame();
    Build();
    EXPECT_TRUE(rings().empty()) << "a click or a touch hides the focus";
}

TEST_F(SceneRendererTest, DrawnMotionMovesGrowsAndFadesWithoutTouchingThePlaces) {
    GameObject& canvas = Canvas();
    GameObject& panel = Ui(canvas, "Panel", 0, 0, 1080, 1920);
    GameObject& box = Ui(panel, "Box", 100, 100, 200, 100);
    box.AddComponent<eng::Image>().color = {1, 1, 1, 1};
    auto& text = Ui(box, "Count", 100, 100, 200, 100).AddComponent<eng::Text>();
    text.text = "1200";
    auto& panelRect = *panel.GetComponent<eng::RectTransform>();
    auto& boxRect = *box.GetComponent<eng::RectTransform>();
    Build();
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_FLOAT_EQ(list.ui[0].x, 50);
    EXPECT_EQ(list.ui[1].text, "1200");

    text.shownText = "350";  // a counter on its way up
    panelRect.drawOffset = {0, -200};
    panelRect.drawAlpha = 0.5f;
    boxRect.drawScale = 2;  // about the box's centre, (100, 75) pixels
    Build();
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_EQ(list.ui[1].text, "350");
    EXPECT_EQ(text.text, "1200") << "the stored value stays";
    // The box is 100 pixels wide and doubles about its centre at x = 100, so it now spans 0 to
    // 200.
    EXPECT_FLOAT_EQ(list.ui[0].width, 200);
    EXPECT_FLOAT_EQ(list.ui[0].x, 0);
    // It starts at 50, loses 25 because half of its doubled height lies below the centre, and
    // another 100 for the panel's offset of -200 canvas units.
    EXPECT_FLOAT_EQ(list.ui[0].y, 50 - 25 - 100);
    // The alpha was set on the panel alone, so this shows that it is handed down to what lies
    // inside.
    EXPECT_FLOAT_EQ(list.ui[0].colour.a, 0.5f);
    // The canvas halves the text and the box doubles it, so the two cancel out and the label is
    // drawn at its stored font size.
    EXPECT_FLOAT_EQ(list.ui[1].fontSize, 48) << "the label grows with its box";
    // ScreenRect leaves the drawn offset and scale out, so a button can be pressed at its final
    // place while it is still sliding in.
    EXPECT_FLOAT_EQ(boxRect.ScreenRect().x, 50) << "presses still land on the place";

    // Switched off, it fades out over its fade time and is gone after it.
    panelRect.drawOffset = {}, panelRect.drawAlpha = 1, boxRect.drawScale = 1;
    panelRect.fadeSeconds = 0.2f;
    // With 0.1 seconds left of a fade of 0.2, the alpha is 0.1 / 0.2 = 0.5.
    panelRect.fadeOutUntil = engine.RealTime() + 0.1;
    panel.SetActive(false);
    Build();
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_NEAR(list.ui[0].colour.a, 0.5f, 0.01f);
    // The fade ends exactly now. No time is left, so the inactive panel gives no items at all,
    // rather than items with an alpha of 0.
    panelRect.fadeOutUntil = engine.RealTime();
    Build();
    EXPECT_TRUE(list.ui.empty());
}

TEST_F(SceneRendererTest, CanvasesOfEqualOrderDrawInTheOrderTheyWereMade) {
    // More canvases than a small sort handles by insertion, a few orders shared by many: an
    // unstable sort would shuffle those that share one.
    constexpr int kCanvases = 40, kOrders = 3;
    std::vector<std::pair<int, int>> expected;  // (order, made as) in draw order
    for (int i = 0; i < kCanvases; ++i) {
        // Goes round -1, 0, 1: for i = 0, 1, 2 the remainders of 0, 7 and 14 by 3 are 0, 1 and 2.
        // Neighbouring canvases thus never share an order, and a negative order is covered too.
        const int order = (i * 7) % kOrders - 1;
        GameObject& c = Canvas(order);
        // The tile's x is the canvas's number, so the draw list itself tells which canvas an item
        // came from: number 8 is drawn at x = 4.
        Ui(c, "Tile", static_cast<float>(i), 0, 10, 10).AddComponent<eng::Image>().color = {1, 1, 1, 1};
        expected.push_back({order, i});
    }
    GameObject& gone = Canvas(-1);  // an inactive canvas draws nothing and moves nobody
    Ui(gone, "Hidden", 999, 0, 10, 10).AddComponent<eng::Image>().color = {1, 1, 1, 1};
    gone.SetActive(false);
    // Sorts by order alone. Being stable, it leaves ties as they were made, which is just the rule
    // under test.
    std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first < b.first; });
    for (int frame = 0; frame < 2; ++frame) {  // the kept lists give the same order again
        Build();
        ASSERT_EQ(list.ui.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_FLOAT_EQ(list.ui[k].x, expected[k].second * 0.5f) << "draw " << k << ", frame " << frame;
    }
}

TEST_F(SceneRendererTest, SlidersAndFilledImagesShowTheirValue) {
    GameObject& canvas = Canvas();
    GameObject& timer = Ui(canvas, "Timer", 0, 0, 1000, 40);
    auto& slider = timer.AddComponent<eng::Slider>();
    slider.SetMaxValue(4);
    slider.SetValue(1);
    GameObject& bar = Ui(canvas, "Bar", 0, 100, 600, 20);
    bar.AddComponent<eng::Image>().fillAmount = 0.25f;
    Build();
    ASSERT_EQ(list.ui.size(), 4u);  // track, fill, handle, bar
    EXPECT_FLOAT_EQ(list.ui[0].width, 500);
    // A value of 1 out of 4 fills a quarter of the 500 pixel track, 125 pixels.
    EXPECT_FLOAT_EQ(list.ui[1].width, 125);
    EXPECT_NEAR(list.ui[2].x + list.ui[2].width / 2, 125, 1e-3f);  // the handle sits on the value
    // 600 canvas units are 300 pixels, and a quarter of that is 75. The image is cut to its fill
    // amount rather than drawn whole.
    EXPECT_FLOAT_EQ(list.ui[3].width, 75);
}

TEST_F(SceneRendererTest, FiguresAndShadowCastersGetSoftShadowsOnTheGround) {
    MainCamera();
    GameObject& runner = GameObject::Create("Runner");
    runner.transform().SetLocalPosition({2.5f, 0, 10});
    // The runner has no shape of its own. The animator alone is enough to give it a shadow.
    runner.AddComponent<eng::Animator>();
    GameObject& bus = GameObject::Create("Bus");
    bus.transform().SetLocalPosition({-2.5f, 0, 20});
    auto& body = AddShape(bus);
    body.size = {2, 3, 8};
    body.offset = {0, 1.5f, 0};
    body.shadow = 2;
    GameObject& coin = GameObject::Create("Coin");
    coin.transform().SetLocalPosition({0, 6, 15});  // high above the track
    AddShape(coin, eng::ShapeKind::Cylinder).shadow = 0.8f;
    AddShape(GameObject::Create("Plain"));  // casts none

    Build();
    std::vector<const render::ShapeItem*> shadows;
    // The bodies are in the same list as their shadows, so the shadows are picked out by look.
    // They keep the order in which the objects were made: runner, bus, coin.
    for (const auto& item : list.shapes)
        if (item.look == render::Look::Shadow) shadows.push_back(&item);
    ASSERT_EQ(shadows.size(), 3u);
    for (const auto* s : shadows) {
        // The coin is 6 units up and the bus's body is raised by its offset, but their shadows
        // must still lie at the ground's height.
        EXPECT_NEAR(s->world.Translation().y, render::SceneRenderer::kShadowY, 1e-5f) << "on the ground";
        EXPECT_LT(s->colour.a, 1) << "blended";
    }
    ExpectNear(shadows[0]->world.Translation(), {2.5f, render::SceneRenderer::kShadowY, 10});
    EXPECT_GT(shadows[1]->size.z, 8) << "a long vehicle casts a long shadow";
    EXPECT_LT(shadows[2]->colour.a, shadows[0]->colour.a) << "higher up, fainter";
    EXPECT_LT(shadows[2]->size.x, 0.8f) << "and smaller";
}

TEST_F(SceneRendererTest, BobbingShapesFloatUpAndDownWithTime) {
    MainCamera();
    GameObject& coin = GameObject::Create("Coin");
    coin.transform().SetLocalPosition({0, 1, 10});
    AddShape(coin).bob = 0.2f;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        // Forty steps of 0.05 make two seconds, enough to pass both ends of the swing and fine
        // enough to land within 0.02 of them.
        engine.Frame(0.05);
        Build();
        lowest = std::min(lowest, list.shapes[0].world.Translation().y);
        highest = std::max(highest, list.shapes[0].world.Translation().y);
    }
    // A bob of 0.2 about the height of 1 gives 0.8 at the lowest and 1.2 at the highest.
    EXPECT_NEAR(lowest, 0.8f, 0.02f);
    EXPECT_NEAR(highest, 1.2f, 0.02f);
    EXPECT_EQ(coin.transform().position().y, 1) << "only the picture moves";
}

TEST_F(SceneRendererTest, AShakingCameraJittersTheViewButNotItsTransform) {
    GameObject& cam = MainCamera();
    cam.transform().SetLocalPosition({0, 4, -6});
    engine.Frame(0.1);
    Build();
    // A camera that is not shaking must sit exactly on its transform, which gives the later
    // distances a known point to start from.
    ExpectNear(list.camera.position, {0, 4, -6});
    cam.GetComponent<eng::Camera>()->shake = 0.3f;
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.017);
        Build();
        render::Vec3 d = list.camera.position - render::Vec3{0, 4, -6};
        furthest = std::max(furthest, d.Length());
        EXPECT_LE(d.Length(), 0.3f * 1.5f);
        // A dot product of 0 with the view direction means the jitter goes sideways and up or
        // down, never nearer or further, so the picture shakes without zooming.
        EXPECT_NEAR(render::Vec3::Dot(d, list.camera.Forward()), 0, 1e-4f) << "across the view only";
    }
    // One frame may happen to land near the middle, so the largest of ten distances is what shows
    // that the camera shakes.
    EXPECT_GT(furthest, 0.1f);
    EXPECT_EQ(cam.transform().position().x, 0);
}

TEST_F(SceneRendererTest, ParticleBurstsShowWhilePlaying) {
    MainCamera();
    GameObject& fx = GameObject::Create("Fx");
    auto& ps = fx.AddComponent<eng::ParticleSystem>();
    ps.duration = 0.5f;
    Build();
    EXPECT_TRUE(list.shapes.empty());
    ps.Play();
    Build();
    ASSERT_FALSE(list.shapes.empty());
    EXPECT_LT(list.shapes[0].colour.a, 1.01f);
    // Forty frames at 60 a second are about 0.67 seconds, past the effect's 0.5.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60);
    Build();
    EXPECT_TRUE(list.shapes.empty());
}

}  // namespace

namespace {

// Each kind of effect draws its pieces where it belongs (the world, or over the screen) while it
// plays, and nothing once it is over; a looping one plays until stopped.
TEST_F(SceneRendererTest, EveryKindOfEffectDrawsItsPiecesWhereItBelongs) {
    using eng::ParticleKind;
    // One row for each kind: where its pieces go, and how many there are.
    struct Case {
        ParticleKind kind;
        bool onScreen;
        std::size_t pieces;  // with count 6
    };
    // The count sets the pieces one for one in most kinds. The aura adds one of its own, while the
    // flight and the flash here give 3 and 2, not 6.
    const Case cases[] = {{ParticleKind::Burst, false, 6},   {ParticleKind::Ring, false, 6},
                          {ParticleKind::Dust, false, 6},    {ParticleKind::Aura, false, 7},
                          {ParticleKind::Confetti, true, 6}, {ParticleKind::Flight, true, 3},
                          {ParticleKind::Flash, true, 2}};
    MainCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GameObject& fx = GameObject::Create("Fx");
        fx.transform().SetLocalPosition({0, 0, 8});
        auto& ps = fx.AddComponent<eng::ParticleSystem>();
        ps.kind = c.kind;
        ps.count = 6;
        ps.duration = 0.5f;
        ps.from = {100, 100};
        ps.to = {400, 900};
        Build();
        EXPECT_TRUE(list.shapes.empty() && list.ui.empty()) << "not played yet";
        ps.Play();
        engine.Frame(0.1);
        Build();
        // Both lists are checked, so an effect drawn in the right place and also in the wrong one
        // fails.
        EXPECT_EQ(list.shapes.size(), c.onScreen ? 0 : c.pieces);
        EXPECT_EQ(list.ui.size(), c.onScreen ? c.pieces : 0);
        // Another second on top of the first 0.1 is well past the duration of 0.5. The same second
        // below, with loop set, must leave the effect running.
        for (int i = 0; i < 10; ++i) engine.Frame(0.1);
        Build();
        EXPECT_TRUE(list.shapes.empty() && list.ui.empty()) << "over";
        ps.loop = true;
        ps.Play();
        for (int i = 0; i < 10; ++i) engine.Frame(0.1);
        Build();
        EXPECT_FALSE(list.shapes.empty() && list.ui.empty()) << "looping";
        ps.Stop();
        Build();
        EXPECT_TRUE(list.shapes.empty() && list.ui.empty()) << "stopped";
        // Removes the effect at once, so the next kind is counted in a scene that holds nothing
        // but itself.
        eng::DestroyImmediate(fx);
    }
}

TEST_F(SceneRendererTest, ACoinsFlightGoesFromItsStartToItsEndOverEverythingElse) {
    MainCamera();
    GameObject& canvas = Canvas();
    eng::Image& panel = Ui(canvas, "Panel", 0, 0, 540, 960).AddComponent<eng::Image>();
    panel.color = {0, 0, 0, 1};
    GameObject& coin = GameObject::Create("Coin sparkle");  // a world object: no rect of its own
    auto& flight = coin.AddComponent<eng::ParticleSystem>();
    flight.kind = eng::ParticleKind::Flight;
    flight.duration = 0.5f;
    flight.size = 40;
    // Both ends are in screen pixels and are not halved as canvas units are: the flight starts at
    // (100, 200) on the screen itself.
    flight.from = {100, 200};
    flight.to = {450, 880};
    flight.Play();
    Build();
    ASSERT_GE(list.ui.size(), 2u);
    const UiItem& start = list.ui.back();  // the lead piece comes last, over its trail
    EXPECT_NEAR(start.x + start.width / 2, 100, 0.5f);
    EXPECT_NEAR(start.y + start.height / 2, 200, 0.5f);
    EXPECT_EQ(list.ui.front().colour.a, 1) << "the panel first, the flight over it";
    // 29 frames are about 0.483 of the 0.5 seconds. One more would end the flight and leave
    // nothing to measure.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60);
    Build();
    // Looked up again, because the Build above has refilled the list that the earlier reference
    // pointed into.
    const UiItem& end = list.ui.back();
    EXPECT_NEAR(end.x + end.width / 2, 450, 40) << "all but there, a frame before the end";
    EXPECT_NEAR(end.y + end.height / 2, 880, 40);
    EXPECT_LT(end.width, 40) << "smaller as it lands";
}

TEST_F(SceneRendererTest, AnEffectOnAUiObjectDrawsAtTheMiddleOfItsRect) {
    GameObject& canvas = Canvas();
    GameObject& counter = Ui(canvas, "Counter", 100, 300, 200, 60);
    auto& flash = counter.AddComponent<eng::ParticleSystem>();
    flash.kind = eng::ParticleKind::Flash;
    flash.size = 100;
    flash.Play();
    Build();
    ASSERT_EQ(list.ui.size(), 2u);
    // In pixels the rect starts at (50, 150) and is 100 by 30, so its centre is (100, 165). No
    // start or end point is set on the effect: the place comes from the rect.
    const eng::Vector2 centre = counter.GetComponent<eng::RectTransform>()->ScreenRect().center();
    for (const UiItem& u : list.ui) {
        EXPECT_NEAR(u.x + u.width / 2, centre.x, 0.5f);
        EXPECT_NEAR(u.y + u.height / 2, centre.y, 0.5f);
    }
    EXPECT_GT(list.ui[1].stroke, 0) << "a ring over the glow";
}

}  // namespace

namespace {

// The game places screen effects (a coin's flight) where the renderer draws a world point: the
// two projections agree, the world's bend and a narrow window's wider view included.
TEST_F(SceneRendererTest, TheCamerasScreenPointIsWhereTheRendererDrawsAWorldPoint) {
    GameObject& cam = MainCamera();
    cam.transform().SetLocalPosition({0.5f, 4, -6});
    cam.transform().SetLocalRotation(Quaternion::Euler(14, 3, 0));
    cam.GetComponent<eng::Camera>()->fieldOfView = 62;
    engine.shaderGlobals()["_CurveStrength"] = 0.002f;
    // The second screen is narrower at the same height, 0.42 wide to high instead of 0.56, which
    // brings in the wider view.
    for (eng::Vector2 screen : {eng::Vector2{540, 960}, eng::Vector2{400, 960}}) {
        SCOPED_TRACE(screen.x);
        // The engine's UI and the renderer must be told the same size, so the helper with its
        // fixed 540 by 960 is not used here.
        engine.ui().screenSize = screen;
        scene.Build(engine, list, static_cast<int>(screen.x), static_cast<int>(screen.y));
        const render::Mat4 clip = list.camera.Projection(screen.x / screen.y) * list.camera.View();
        for (Vector3 p : {Vector3{0, 1, 2}, Vector3{-2.5f, 0.5f, 12}, Vector3{2, 3, 40}}) {
            eng::Vector2 at;
            ASSERT_TRUE(cam.GetComponent<eng::Camera>()->WorldToScreenPoint(p, screen, at));
            const float d = p.z - cam.transform().position().z;
            // The bend lowers a point by the square of its distance along z. For the point at z =
            // 12 the distance is 18, so it sinks by 0.002 * 324 = 0.648, from 0.5 to -0.148.
            const render::Vec3 bent{p.x, p.y - 0.002f * d * d, p.z};
            const render::Vec3 c = clip.TransformPoint(bent);
            // TransformPoint gives back only x, y and z, so the fourth part is worked out by hand
            // from the matrix's last row. The perspective divide below needs it.
            const float w =
                clip.At(3, 0) * bent.x + clip.At(3, 1) * bent.y + clip.At(3, 2) * bent.z + clip.At(3, 3);
            // After the divide the view runs from -1 to 1. Halving and adding 0.5 brings it to 0
            // to 1, and the screen size turns that into pixels: a result of 0 is the middle, 270
            // on a 540 wide screen.
            EXPECT_NEAR(at.x, (c.x / w * 0.5f + 0.5f) * screen.x, 0.5f);
            EXPECT_NEAR(at.y, (c.y / w * 0.5f + 0.5f) * screen.y, 0.5f);
        }
        eng::Vector2 behind;
        // The camera stands at z = -6 looking towards greater z, so a point at z = -10 is behind
        // it. The call must refuse it, since dividing by a negative depth would give a mirrored
        // point on the screen.
        EXPECT_FALSE(cam.GetComponent<eng::Camera>()->WorldToScreenPoint({0, 4, -10}, screen, behind));
    }
}

}  // namespace
