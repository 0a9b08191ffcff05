// TextPopupView: the base of the small popups whose content is a few localized texts and a few
// places that close the window. A view lists its texts (path under the window's root, text key,
// and an optional number for keys with one argument) and its closing places; the base sets the
// texts on every text refresh and gives every closing place a tap that closes the window (with the
// click feedback, except the backdrop). The window pops open and closes with the shared window
// animations on its main rect, and gets the festival decoration where it has a slot for it.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/UIId.h"
#include "game/ui/UIViewBase.h"

namespace game {

class TextPopupView : public UIViewBase {
public:
    struct TextEntry {
        const char* Path;
        const char* Key;
        // The argument of a key with "{0}", read at every refresh.
        std::function<std::string()> Arg;
    };

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    static constexpr std::string_view BackdropPath = "bg_close_go";
    // Where a popup has it, the festival decoration goes under this rect.
    static constexpr std::string_view FestivalPath = "main_rect/festval_rect";

    engine::Transform* Root() const { return root_.Get(); }
    // The rect the window animations play on; none when the template has no "main_rect".
    engine::Transform* MainRect() const;
    // A tap on the place at `path`; false when the template has no such place.
    bool SetTap(const char* path, std::function<void()> action);
    // The bound paths that the window's template lacks (a template error), each once.
    const std::vector<std::string>& MissingPaths() const { return missing_; }

protected:
    TextPopupView(UIId id, std::vector<TextEntry> texts, std::vector<const char*> closePaths)
        : id_(id), texts_(std::move(texts)), closePaths_(std::move(closePaths)) {}

    void CloseSelf() const;
    // A text that is not looked up (a number); ignored when the template has no such label.
    void SetPlainText(const char* path, const std::string& text);

private:
    UIId id_;
    std::vector<TextEntry> texts_;
    std::vector<const char*> closePaths_;
    void NoteMissing(const char* path);

    engine::WeakRef<engine::Transform> root_;
    std::vector<std::string> missing_;
};

}  // namespace game
