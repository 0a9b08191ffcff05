/*
 * Drives the adjust window: it fills the entity list, wires the controls and keeps the fields in
 * step with the rig. OnInit sizes the panels, creates the preview texture and attaches the
 * listeners; OnOpen sets up the rig with that texture before any row is selected, since selecting
 * a row starts a load into it. An edit goes to AdjustEntityMgr first and is then read back into
 * the input and slider, so the view keeps no copy of the pose. Rows are pooled and renamed by
 * position, and work that ends later reaches the view or a row through weak references.
 */
#include "game/devtools/AdjustEntityView.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/devtools/AdjustEntityMgr.h"
#include "game/devtools/DevWidgets.h"
#include "game/level/EntityCatalog.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Two decimals for a field. A tiny negative such as -0.001 formats as "-0.00", which is replaced
// so that the field never shows a signed zero.
std::string F2(float value) {
    std::string text = fmt::format("{:.2f}", value);
    return text == "-0.00" ? "0.00" : text;
}

// Writes without notifying, so a refresh called from a listener does not trigger that listener
// again. The slider has its own value because its scale can differ from the field's; a null widget
// is skipped.
void Show(engine::InputField* input, engine::Slider* slider, float value, float sliderValue) {
    if (input) input->SetTextWithoutNotify(F2(value));
    if (slider) slider->SetValueWithoutNotify(sliderValue);
}

using AxisSetter = void (*)(float);
// These tables are indexed by the axis number, 0 to 2 in the order X, Y, Z, the same order as the
// widget arrays and the values read back in the Refresh methods.
constexpr AxisSetter PositionSetters[3] = {AdjustEntityMgr::SetPositionX, AdjustEntityMgr::SetPositionY, AdjustEntityMgr::SetPositionZ};
constexpr AxisSetter RotationSetters[3] = {AdjustEntityMgr::SetRotationX, AdjustEntityMgr::SetRotationY, AdjustEntityMgr::SetRotationZ};
constexpr AxisSetter LightSetters[3] = {AdjustEntityMgr::SetLightAngleX, AdjustEntityMgr::SetLightAngleY,
                                        AdjustEntityMgr::SetLightAngleZ};

}  // namespace

// ---- Rows ----

void AdjustEntityNode::Init() {
    // The root must be bound first, because the mark getters below look their objects up under it.
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    engine::GameObject* select = GetSelectGo();
    engine::GameObject* complete = GetCompleteGo();
    // The cached flags have to start from what the template really shows: SetSelected and
    // SetComplete return early when the flag already matches, so a mark that starts visible with a
    // false flag could not be hidden by setting false.
    selected_ = select && select->ActiveSelf();
    complete_ = complete && complete->ActiveSelf();
}

void AdjustEntityNode::SetEntityName(const std::string& name) {
    name_ = name;
    if (engine::Text* label = GetEntityNameTxt()) label->SetText(name);
}

void AdjustEntityNode::SetSelected(bool selected) {
    if (selected == selected_) return;
    if (engine::GameObject* mark = GetSelectGo()) mark->SetActive(selected);
    selected_ = selected;
}

void AdjustEntityNode::SetComplete(bool complete) {
    if (complete == complete_) return;
    if (engine::GameObject* mark = GetCompleteGo()) mark->SetActive(complete);
    complete_ = complete;
}

void AdjustEntityViewRefs::OnDestroy() {
    root_.Reset();
    ClearWidgets(entitiesSrRect_, entitiesSr_, entitiesRect_, searchInput_, monitorRect_, monitorRaw_, funcRect_, scaleInput_,
                 scaleSlider_, showBoundBtn_, showBoundTxt_, showBoundFlagGo_, saveBtn_, resetBtn_, captureBtn_, saveDefaultBtn_,
                 exitBtn_);
    for (int axis = 0; axis < 3; ++axis)
        ClearWidgets(posInput_[axis], posSlider_[axis], rotateInput_[axis], rotateSlider_[axis], lightInput_[axis], lightSlider_[axis]);
}

// ---- Window hooks ----

void AdjustEntityView::OnInit() {
    // The base call stores the root that every widget getter below searches from.
    AdjustEntityViewRefs::OnInit();
    if (engine::TemplateLibrary* templates = engine::TemplateLibrary::Current()) {
        if (std::shared_ptr<const engine::TemplateNode> model = templates->Load("UI_ADJUST_ENTITY_NODE"); model && model->Rect.is_object()) {
            // A missing sizeDelta reads as 0 by 0; one that is not two numbers leaves the default
            // row size of 200 by 60. This runs before Layout, which takes the list's width from
            // it.
            const nlohmann::json size = model->Rect.value("sizeDelta", nlohmann::json::array({0, 0}));
            if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
                rowSize_ = {size[0].get<float>(), size[1].get<float>()};
        }
    }
    Layout();
    preview_ = std::make_shared<engine::RenderTexture>(PreviewSize, PreviewSize, 24);
    // The image is given its texture by name, so the texture's name, the catalogue entry and the
    // SetTexture call must all use the same constant.
    preview_->SetName(PreviewTextureName);
    if (engine::UISystem* ui = engine::UISystem::Find())
        ui->Sprites().Register(PreviewTextureName, {engine::Vector2(PreviewSize, PreviewSize), {}});
    if (engine::RawImage* raw = GetMonitorRaw()) raw->SetTexture(PreviewTextureName);
    WireControls();
}

// The list takes the row width plus 20, and the preview is a square as wide as the rest, with the
// controls filling the height below it. With 200-wide rows in a 1000 by 1500 window, the list is
// 220 wide, the preview 780 by 780 and the controls 780 by 720, placed at y -780. The max calls
// keep a small window from giving negative sizes.
void AdjustEntityView::Layout() {
    engine::RectTransform* window = engine::RectTransform::Of(transform());
    if (!window) return;
    const engine::Vector2 size = window->Size();
    const float w = rowSize_.x;
    const float a = std::max(0.0f, size.x - w - 20);
    if (engine::RectTransform* list = GetEntitiesSrRect()) list->SetSizeDelta({w + 20, size.y});
    if (engine::RectTransform* monitor = GetMonitorRect()) monitor->SetSizeDelta({a, a});
    if (engine::RectTransform* controls = GetFuncRect()) {
        controls->SetSizeDelta({a, std::max(0.0f, size.y - a)});
        controls->SetAnchoredPosition({0, -a});
    }
}

void AdjustEntityView::WireControls() {
    // The axis is captured by value, so each listener keeps its own index after the loop has moved
    // on.
    for (int axis = 0; axis < 3; ++axis) {
        if (engine::Slider* slider = GetPosSlider(axis))
            slider->OnValueChanged().AddListener([this, axis](float v) {
                // Maps the slider's 0..1 onto a position of -1..1: 0.75 gives 0.5. RefreshPosition
                // applies the inverse, so the two formulas must change together.
                PositionSetters[axis](2 * v - 1);
                RefreshPosition();
            });
        if (engine::InputField* input = GetPosInput(axis))
            input->OnEndEdit().AddListener([this, axis](const std::string& text) {
                // Text that is not a number counts as 0 and a typed 3 becomes 1; the refresh then
                // replaces the typed text with the value the rig holds.
                PositionSetters[axis](GameUtil::Clamp(ParseField(text), -1.0f, 1.0f));
                RefreshPosition();
            });
        if (engine::Slider* slider = GetRotateSlider(axis))
            slider->OnValueChanged().AddListener([this, axis](float v) {
                // A full slider is 360 degrees, so 0.25 gives 90.
                RotationSetters[axis](GameUtil::Clamp(v, 0.0f, 1.0f) * 360);
                RefreshRotation();
            });
        if (engine::InputField* input = GetRotateInput(axis))
            input->OnEndEdit().AddListener([this, axis](const std::string& text) {
                RotationSetters[axis](GameUtil::Clamp(ParseField(text), 0.0f, 360.0f));
                RefreshRotation();
            });
        if (engine::Slider* slider = GetLightRotateSlider(axis))
            slider->OnValueChanged().AddListener([this, axis](float v) {
                LightSetters[axis](GameUtil::Clamp(v, 0.0f, 1.0f) * 360);
                RefreshLight();
            });
        if (engine::InputField* input = GetLightRotateInput(axis))
            input->OnEndEdit().AddListener([this, axis](const std::string& text) {
                LightSetters[axis](GameUtil::Clamp(ParseField(text), 0.0f, 360.0f));
                RefreshLight();
            });
    }
    if (engine::Slider* slider = GetScaleEntitySlider())
        slider->OnValueChanged().AddListener([this](float v) {
            AdjustEntityMgr::SetScale(v);
            RefreshScale(true);
        });
    // Every keystroke sets the scale; the text being typed is left as it stands.
    if (engine::InputField* input = GetScaleEntityInput())
        input->OnValueChanged().AddListener([this](const std::string& text) {
            // Half-typed text takes effect too: typing 0.5 passes through "0" and "0.", so the
            // scale is 0 until the last digit.
            AdjustEntityMgr::SetScale(GameUtil::Clamp(ParseField(text), 0.0f, 1.0f));
            RefreshScale(false);
        });

    BindClick(GetShowBoundBtn(), [this] {
        AdjustEntityMgr::SetBoundsVisible(!AdjustEntityMgr::BoundsVisible());
        RefreshBoundsFlag();
    });
    BindClick(GetSaveBtn(), [] { AdjustEntityMgr::SaveEntityPose(); });
    BindClick(GetResetBtn(), [this] {
        // The reset ends through a callback that may come after the window is gone, so it holds a
        // weak reference and refreshes only a live view.
        engine::WeakRef<AdjustEntityView> self(this);
        AdjustEntityMgr::ResetToDefault([self] {
            if (AdjustEntityView* view = self.Get()) view->RefreshAllFields();
        });
    });
    BindClick(GetCaptureBtn(), [] { AdjustEntityMgr::CaptureSnapshot(); });
    BindClick(GetSaveDefaultBtn(), [] { AdjustEntityMgr::SaveAsDefault(); });
    BindClick(GetExitBtn(), [] { UIMgr::GetInstance().Close(UIId::AdjustEntity); });
    if (engine::InputField* search = GetSearchInput())
        search->OnValueChanged().AddListener([this](const std::string& text) { SelectByName(text); });
    if (engine::RawImage* raw = GetMonitorRaw()) {
        if (ZEventListener* listener = ZEventListener::Get(raw->gameObject())) {
            // Records where the drag begins; without it the first DragRotate would measure from
            // the end of the previous drag.
            listener->OnStartDrag = [this](engine::PointerEventData& e) { lastPointer_ = e.Position; };
            listener->OnDraging = [this](engine::PointerEventData& e) { DragRotate(e.Position); };
        }
    }
}

void AdjustEntityView::OnOpen() {
    // Laid out again on each opening, as the window's size may have changed since OnInit.
    Layout();
    AdjustEntityMgr::SetupCaptureRig(CameraSize, preview_);
    RebuildEntityList();
    std::vector<AdjustEntityNode*> rows = Rows();
    if (shownRows_ > 0) SelectRow(rows.front());
    // An empty name refreshes every row. This has to come before SelectFirstWithoutSnapshot, which
    // chooses by these marks.
    RefreshSnapshotMarks({});
    SelectFirstWithoutSnapshot();
    // Cleared without notifying, since the search listener would take the empty text as a match
    // and select a row.
    if (engine::InputField* search = GetSearchInput()) search->SetTextWithoutNotify({});
    RefreshBoundsFlag();
}

// Only the rig goes; the view keeps its preview texture and hands the same one to the rig on the
// next opening.
void AdjustEntityView::OnClose() { AdjustEntityMgr::DestroyCaptureRig(); }

void AdjustEntityView::OnUpdate() {
    using engine::Input;
    using engine::Key;
    // Either Control key must be held, while the digit counts only in the frame it goes down.
    if (!Input::GetKey(Key::LeftControl) && !Input::GetKey(Key::RightControl)) return;
    int slot = 0;
    if (Input::GetKeyDown(Key::Alpha7)) {
        slot = 7;
    } else {
        // Digits are tried from high to low and the first hit wins, so 5 and 3 pressed in one
        // frame give slot 5: index 1 in this array, 6 - 1.
        constexpr Key keys[] = {Key::Alpha6, Key::Alpha5, Key::Alpha4, Key::Alpha3, Key::Alpha2};
        for (int i = 0; i < 5 && slot == 0; ++i)
            if (Input::GetKeyDown(keys[i])) slot = 6 - i;
        if (slot == 0 && Input::GetKeyDown(Key::Alpha1)) slot = 1;
    }
    if (slot != 0) AdjustEntityMgr::ShowSlot(slot);
}

// ---- The list ----

std::vector<AdjustEntityNode*> AdjustEntityView::Rows() const { return LiveRows(rows_); }

bool AdjustEntityView::NameBefore(const std::string& a, const std::string& b) {
    const auto fold = [](const std::string& text) {
        std::string folded = text;
        // The cast matters: std::tolower is undefined for a negative char, which bytes above 127
        // are where char is signed.
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return folded;
    };
    const std::string fa = fold(a);
    const std::string fb = fold(b);
    // Names that differ only in case still get a fixed order: "Apple" comes before "apple". Two
    // names compare as equal only when they are identical, which gives std::sort a consistent
    // order.
    return fa != fb ? fa < fb : a < b;
}

AdjustEntityNode* AdjustEntityView::MakeRow() {
    AdjustEntityNode* row = WidgetFactory::Make<AdjustEntityNode>(PrefabName::UI_ADJUST_ENTITY_NODE, GetEntitiesRect());
    if (!row) return nullptr;
    row->Init();
    // The handlers hold the row weakly; if it is gone they pass null, which SelectRow and
    // DeleteRow ignore.
    engine::WeakRef<AdjustEntityNode> ref(row);
    ZEventListener* listener = ZEventListener::Get(row->gameObject());
    if (listener) listener->OnClick = [this, ref] { SelectRow(ref.Get()); };
    GameUtil::ForwardDragToScroll(listener, GetEntitiesSr());
    BindClick(row->GetDeleteBtn(), [this, ref] { DeleteRow(ref.Get()); });
    return row;
}

// Collects the ids that are not deleted, each once, then reuses the existing rows and creates only
// those that are short. Row i shows the i-th sorted id, so the same row can carry another name
// after a rebuild; code that needs the entity must take the name before calling this.
void AdjustEntityView::RebuildEntityList() {
    std::vector<std::string> ids;
    const std::vector<std::string>& deleted = EntityCatalog::GetDeletedEntities(false);
    if (const EntityListConfig* table = EntityCatalog::GetEntityList())
        for (const EntityConfig& entity : table->List)
            if (std::find(deleted.begin(), deleted.end(), entity.id) == deleted.end() &&
                std::find(ids.begin(), ids.end(), entity.id) == ids.end())
                ids.push_back(entity.id);
    while (rows_.size() < ids.size()) {
        AdjustEntityNode* row = MakeRow();
        // When a row cannot be made the loop must stop, or it would never end; the list then shows
        // as many entries as there are rows.
        if (!row) break;
        rows_.emplace_back(row);
    }
    std::sort(ids.begin(), ids.end(), NameBefore);
    if (engine::RectTransform* content = GetEntitiesRect())
        content->SetSizeDelta({rowSize_.x, rowSize_.y * static_cast<float>(ids.size())});
    std::vector<AdjustEntityNode*> rows = Rows();
    shownRows_ = static_cast<int>(std::min(ids.size(), rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows past the list are hidden, not left showing an old name.
        rows[i]->gameObject()->SetActive(i < ids.size());
        if (i >= ids.size()) continue;
        rows[i]->SetEntityName(ids[i]);
        // Rows stack downwards from the top: with a height of 60, row 2 sits at y -120.
        rows[i]->GetRoot()->SetAnchoredPosition({0, -static_cast<float>(i) * rowSize_.y});
    }
}

// The selection mark moves at once, while the item arrives later through the load task; the fields
// are refreshed from its callback, when the rig holds the new pose. The false passed to LoadEntity
// asks for the item's own record before the default one.
void AdjustEntityView::SelectRow(AdjustEntityNode* row) {
    if (!row) return;
    for (AdjustEntityNode* other : Rows()) other->SetSelected(other == row);
    engine::WeakRef<AdjustEntityView> self(this);
    Pool<CoroutineRunner>::Get()->Run(AdjustEntityMgr::LoadEntity(row->EntityName(), false,
                                                                  [self] {
                                                                      if (AdjustEntityView* view = self.Get()) view->RefreshAllFields();
                                                                  }),
                                      false);
}

// An exact name wins over an earlier partial match: with rows "bigbox" and "box", typing "box"
// selects the second. Only then is the first shown row containing the text taken, case included.
// With no match the selection stays as it was.
void AdjustEntityView::SelectByName(const std::string& text) {
    AdjustEntityNode* found = nullptr;
    const std::vector<AdjustEntityNode*> rows = Rows();
    for (AdjustEntityNode* row : rows)
        if (row->gameObject()->ActiveSelf() && row->EntityName() == text) {
            found = row;
            break;
        }
    if (!found)
        for (AdjustEntityNode* row : rows)
            if (row->gameObject()->ActiveSelf() && row->EntityName().find(text) != std::string::npos) {
                found = row;
                break;
            }
    if (!found) return;
    ScrollToRow(found);
    SelectRow(found);
}

void AdjustEntityView::SelectFirstWithoutSnapshot() {
    const std::vector<AdjustEntityNode*> rows = Rows();
    AdjustEntityNode* found = nullptr;
    for (AdjustEntityNode* row : rows)
        if (row->gameObject()->ActiveSelf() && !row->Complete()) {
            found = row;
            break;
        }
    // When every shown row has its snapshot, the first row is taken; with an empty list nothing is
    // selected.
    if (!found && shownRows_ > 0) found = rows.front();
    if (!found) return;
    ScrollToRow(found);
    SelectRow(found);
}

void AdjustEntityView::ScrollToRow(AdjustEntityNode* row) {
    engine::RectTransform* content = GetEntitiesRect();
    engine::ScrollRect* scroll = GetEntitiesSr();
    engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!row || !content || !viewport) return;
    const float c = content->SizeDelta().y;
    const float v = viewport->Size().y;
    const float y = row->GetRoot()->AnchoredPosition().y;
    // A list shorter than its viewport does not move.
    const float offset = y > 0 ? 0 : std::clamp(-y, 0.0f, std::max(0.0f, c - v));
    content->SetAnchoredPosition({0, offset});
}

void AdjustEntityView::DeleteRow(AdjustEntityNode* row) {
    if (!row) return;
    const bool wasSelected = row->Selected();
    // The name is used before the rebuild, which may rename this very row: deleting "b" from a, b,
    // c leaves its row showing "c" and hides the last one.
    EntityCatalog::MarkEntityDeleted(row->EntityName());
    RebuildEntityList();
    if (wasSelected) SelectFirstWithoutSnapshot();
}

void AdjustEntityView::RefreshSnapshotMarks(const std::string& entityName) {
    // The result is stored in the row, and SelectFirstWithoutSnapshot reads that flag rather than
    // asking for the snapshot again.
    for (AdjustEntityNode* row : Rows())
        if (entityName.empty() || row->EntityName() == entityName) row->SetComplete(AdjustEntityMgr::HasSnapshot(row->EntityName()));
}

// ---- Fields ----

float AdjustEntityView::ParseField(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first: "
    // +0.5 " reads as 0.5.
    if (*first == '+') ++first;
    float value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed, so "1.5x" gives 0 and not 1.5; a number out of float's
    // range gives 0 too.
    return ec == std::errc() && ptr == last ? value : 0.0f;
}

void AdjustEntityView::RefreshPosition() {
    const float values[3] = {AdjustEntityMgr::GetPositionX(), AdjustEntityMgr::GetPositionY(), AdjustEntityMgr::GetPositionZ()};
    // The inverse of the slider's mapping: -1 shows as 0, 0 as 0.5 and 1 as 1.
    for (int axis = 0; axis < 3; ++axis) Show(GetPosInput(axis), GetPosSlider(axis), values[axis], (values[axis] + 1) * 0.5f);
}

void AdjustEntityView::RefreshRotation() {
    const float values[3] = {AdjustEntityMgr::GetRotationX(), AdjustEntityMgr::GetRotationY(), AdjustEntityMgr::GetRotationZ()};
    for (int axis = 0; axis < 3; ++axis) Show(GetRotateInput(axis), GetRotateSlider(axis), values[axis], values[axis] / 360);
}

void AdjustEntityView::RefreshScale(bool input) {
    const float scale = AdjustEntityMgr::GetScale();
    // Passing null for the input updates the slider alone, so a refresh during typing does not
    // rewrite the text under the cursor.
    Show(input ? GetScaleEntityInput() : nullptr, GetScaleEntitySlider(), scale, scale);
}

void AdjustEntityView::RefreshLight() {
    const float values[3] = {AdjustEntityMgr::GetLightAngleX(), AdjustEntityMgr::GetLightAngleY(), AdjustEntityMgr::GetLightAngleZ()};
    for (int axis = 0; axis < 3; ++axis) Show(GetLightRotateInput(axis), GetLightRotateSlider(axis), values[axis], values[axis] / 360);
}

void AdjustEntityView::RefreshBoundsFlag() {
    if (engine::GameObject* flag = GetShowBoundFlagGo()) flag->SetActive(AdjustEntityMgr::BoundsVisible());
}

void AdjustEntityView::RefreshAllFields() {
    RefreshPosition();
    RefreshRotation();
    RefreshScale(true);
    RefreshLight();
    RefreshBoundsFlag();
}

// One unit of pointer movement turns the item by one degree. With left Alt, horizontal movement
// turns it about Z; otherwise it turns about Y and then X. Moving from (100, 100) to (110, 95)
// gives -10 about Y, then -5 about X.
void AdjustEntityView::DragRotate(engine::Vector2 pointer) {
    const float dx = pointer.x - lastPointer_.x;
    const float dy = pointer.y - lastPointer_.y;
    engine::Vector3 angles;
    if (engine::Input::GetKey(engine::Key::LeftAlt)) {
        angles = AdjustEntityMgr::RotateEntity({0, 0, dx});
    } else {
        AdjustEntityMgr::RotateEntity({0, -dx, 0});
        // The angles come from the second turn, because they already include the first.
        angles = AdjustEntityMgr::RotateEntity({dy, 0, 0});
    }
    // RotateEntity leaves the stored angles alone, so they are set here; otherwise the fields
    // refreshed below would show the rotation from before the drag.
    AdjustEntityMgr::SetRotationX(angles.x);
    AdjustEntityMgr::SetRotationY(angles.y);
    AdjustEntityMgr::SetRotationZ(angles.z);
    RefreshAllFields();
    // Each drag event measures from the one before; without this the whole distance since the
    // start would be applied again every time.
    lastPointer_ = pointer;
}

}  // namespace game
