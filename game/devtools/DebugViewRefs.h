// DebugViewRefs: the widget bindings of the debug panel (template UI_DEBUG), the base of its view.
// Each child is found by its path on first use and cached; the caches go with the object.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace game {

class DebugViewRefs : public UIViewBase {
public:
    engine::RectTransform* GetMainRect() { return mainRect_.Get(Root()); }
    engine::Text* GetTittleTxt() { return tittleTxt_.Get(Root()); }
    engine::GameObject* GetCloseBtn() { return closeBtn_.Get(Root()); }
    engine::GameObject* GetMainTabBtn() { return mainTabBtn_.Get(Root()); }
    engine::GameObject* GetMainTabFlagGo() { return mainTabFlagGo_.Get(Root()); }
    engine::Text* GetMainTabTxt() { return mainTabTxt_.Get(Root()); }
    engine::GameObject* GetOnlineParamTabBtn() { return onlineParamTabBtn_.Get(Root()); }
    engine::GameObject* GetOnlineParamTabFlagGo() { return onlineParamTabFlagGo_.Get(Root()); }
    engine::Text* GetOnlineParamTabTxt() { return onlineParamTabTxt_.Get(Root()); }
    engine::RectTransform* GetMainFuncRect() { return mainFuncRect_.Get(Root()); }
    engine::InputField* GetUnlockInput() { return unlockInput_.Get(Root()); }
    engine::Text* GetUnlockDescTxt() { return unlockDescTxt_.Get(Root()); }
    engine::InputField* GetPlayInput() { return playInput_.Get(Root()); }
    engine::Text* GetPlayDescTxt() { return playDescTxt_.Get(Root()); }
    engine::InputField* GetCampaignInput() { return campaignInput_.Get(Root()); }
    engine::Text* GetCampaignTxt() { return campaignTxt_.Get(Root()); }
    engine::RectTransform* GetAddPropRect() { return addPropRect_.Get(Root()); }
    engine::Text* GetAddPropShowTxt() { return addPropShowTxt_.Get(Root()); }
    engine::Text* GetAddPropDescTxt() { return addPropDescTxt_.Get(Root()); }
    engine::InputField* GetAddPropInput() { return addPropInput_.Get(Root()); }
    engine::GameObject* GetAddPropBtn() { return addPropBtn_.Get(Root()); }
    engine::Text* GetAddPropBtnDescTxt() { return addPropBtnDescTxt_.Get(Root()); }
    engine::RectTransform* GetSdkInitDataRect() { return sdkInitDataRect_.Get(Root()); }
    engine::Text* GetSdkInitDataShowTxt() { return sdkInitDataShowTxt_.Get(Root()); }
    engine::Text* GetSdkInitDataDescTxt() { return sdkInitDataDescTxt_.Get(Root()); }
    engine::InputField* GetDeviceIdInput() { return deviceIdInput_.Get(Root()); }
    engine::Text* GetDeviceIdTxt() { return deviceIdTxt_.Get(Root()); }
    engine::InputField* GetUserIdInput() { return userIdInput_.Get(Root()); }
    engine::RectTransform* GetTimeScalePosRect() { return timeScalePosRect_.Get(Root()); }
    engine::Text* GetTimeScaleShowTxt() { return timeScaleShowTxt_.Get(Root()); }
    engine::Text* GetTimeScaleDescTxt() { return timeScaleDescTxt_.Get(Root()); }
    engine::RectTransform* GetUserLevelPosRect() { return userLevelPosRect_.Get(Root()); }
    engine::Text* GetUserLevelShowTxt() { return userLevelShowTxt_.Get(Root()); }
    engine::RectTransform* GetLevelVarientPosRect() { return levelVarientPosRect_.Get(Root()); }
    engine::Text* GetLevelVarientShowTxt() { return levelVarientShowTxt_.Get(Root()); }
    engine::GameObject* GetFpsBtn() { return fpsBtn_.Get(Root()); }
    engine::GameObject* GetFpsFlagGo() { return fpsFlagGo_.Get(Root()); }
    engine::Text* GetFpsDescTxt() { return fpsDescTxt_.Get(Root()); }
    engine::GameObject* GetSaveDataBtn() { return saveDataBtn_.Get(Root()); }
    engine::GameObject* GetSaveDataFlagGo() { return saveDataFlagGo_.Get(Root()); }
    engine::Text* GetSaveDataDescTxt() { return saveDataDescTxt_.Get(Root()); }
    engine::GameObject* GetValidTimeBtn() { return validTimeBtn_.Get(Root()); }
    engine::GameObject* GetValidTimeFlagGo() { return validTimeFlagGo_.Get(Root()); }
    engine::Text* GetValidTimeDescTxt() { return validTimeDescTxt_.Get(Root()); }
    engine::GameObject* GetEnableLogBtn() { return enableLogBtn_.Get(Root()); }
    engine::GameObject* GetEnableLogFlagGo() { return enableLogFlagGo_.Get(Root()); }
    engine::Text* GetEnableLogDescTxt() { return enableLogDescTxt_.Get(Root()); }
    engine::GameObject* GetShowLevelVarientBtn() { return showLevelVarientBtn_.Get(Root()); }
    engine::GameObject* GetShowLevelVarientFlagGo() { return showLevelVarientFlagGo_.Get(Root()); }
    engine::GameObject* GetShowSafeAreaBtn() { return showSafeAreaBtn_.Get(Root()); }
    engine::GameObject* GetShowSafeAreaFlagGo() { return showSafeAreaFlagGo_.Get(Root()); }
    engine::GameObject* GetUseServerLevelBtn() { return useServerLevelBtn_.Get(Root()); }
    engine::GameObject* GetUseServerLevelFlagGo() { return useServerLevelFlagGo_.Get(Root()); }
    engine::GameObject* GetAdDebugBtn() { return adDebugBtn_.Get(Root()); }
    engine::Text* GetAdDebugTxt() { return adDebugTxt_.Get(Root()); }
    engine::GameObject* GetClearDataBtn() { return clearDataBtn_.Get(Root()); }
    engine::Text* GetClearDataTxt() { return clearDataTxt_.Get(Root()); }
    engine::RectTransform* GetOnlineParamRect() { return onlineParamRect_.Get(Root()); }
    engine::ScrollRect* GetOnlineParamSr() { return onlineParamSr_.Get(Root()); }
    engine::RectTransform* GetOnlineParamContentRect() { return onlineParamContentRect_.Get(Root()); }
    engine::RectTransform* GetPopRect() { return popRect_.Get(Root()); }
    engine::RectTransform* GetPopPosRect() { return popPosRect_.Get(Root()); }
    engine::ScrollRect* GetPopSr() { return popSr_.Get(Root()); }
    engine::RectTransform* GetPopContentRect() { return popContentRect_.Get(Root()); }

    void OnInit() override { root_ = transform(); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(mainRect_, tittleTxt_, closeBtn_, mainTabBtn_, mainTabFlagGo_, mainTabTxt_,
                     onlineParamTabBtn_, onlineParamTabFlagGo_, onlineParamTabTxt_, mainFuncRect_,
                     unlockInput_, unlockDescTxt_, playInput_, playDescTxt_, campaignInput_,
                     campaignTxt_, addPropRect_, addPropShowTxt_, addPropDescTxt_, addPropInput_,
                     addPropBtn_, addPropBtnDescTxt_, sdkInitDataRect_, sdkInitDataShowTxt_,
                     sdkInitDataDescTxt_, deviceIdInput_, deviceIdTxt_, userIdInput_,
                     timeScalePosRect_, timeScaleShowTxt_, timeScaleDescTxt_, userLevelPosRect_,
                     userLevelShowTxt_, levelVarientPosRect_, levelVarientShowTxt_, fpsBtn_,
                     fpsFlagGo_, fpsDescTxt_, saveDataBtn_, saveDataFlagGo_, saveDataDescTxt_,
                     validTimeBtn_, validTimeFlagGo_, validTimeDescTxt_, enableLogBtn_,
                     enableLogFlagGo_, enableLogDescTxt_, showLevelVarientBtn_,
                     showLevelVarientFlagGo_, showSafeAreaBtn_, showSafeAreaFlagGo_,
                     useServerLevelBtn_, useServerLevelFlagGo_, adDebugBtn_, adDebugTxt_,
                     clearDataBtn_, clearDataTxt_, onlineParamRect_, onlineParamSr_,
                     onlineParamContentRect_, popRect_, popPosRect_, popSr_, popContentRect_);
    }

protected:
    engine::Transform* Root() const { return root_.Get(); }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::Text> tittleTxt_{"main_rect/tittle/tittle_txt"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::GameObject> mainTabBtn_{"main_rect/tabs/main_tab_btn"};
    UIWidget<engine::GameObject> mainTabFlagGo_{"main_rect/tabs/main_tab_btn/main_tab_flag_go"};
    UIWidget<engine::Text> mainTabTxt_{"main_rect/tabs/main_tab_btn/main_tab_txt"};
    UIWidget<engine::GameObject> onlineParamTabBtn_{"main_rect/tabs/online_param_tab_btn"};
    UIWidget<engine::GameObject> onlineParamTabFlagGo_{"main_rect/tabs/online_param_tab_btn/online_param_tab_flag_go"};
    UIWidget<engine::Text> onlineParamTabTxt_{"main_rect/tabs/online_param_tab_btn/online_param_tab_txt"};
    UIWidget<engine::RectTransform> mainFuncRect_{"main_rect/main_func_rect"};
    UIWidget<engine::InputField> unlockInput_{"main_rect/main_func_rect/input_rect/unlock_input"};
    UIWidget<engine::Text> unlockDescTxt_{"main_rect/main_func_rect/input_rect/unlock_input/unlock_desc_txt"};
    UIWidget<engine::InputField> playInput_{"main_rect/main_func_rect/input_rect/play_input"};
    UIWidget<engine::Text> playDescTxt_{"main_rect/main_func_rect/input_rect/play_input/play_desc_txt"};
    UIWidget<engine::InputField> campaignInput_{"main_rect/main_func_rect/input_rect/campaign_input"};
    UIWidget<engine::Text> campaignTxt_{"main_rect/main_func_rect/input_rect/campaign_input/campaign_txt"};
    UIWidget<engine::RectTransform> addPropRect_{"main_rect/main_func_rect/input_rect/add_prop_pos_rect/add_prop_rect"};
    UIWidget<engine::Text> addPropShowTxt_{"main_rect/main_func_rect/input_rect/add_prop_pos_rect/add_prop_rect/add_prop_show_txt"};
    UIWidget<engine::Text> addPropDescTxt_{"main_rect/main_func_rect/input_rect/add_prop_pos_rect/add_prop_rect/add_prop_desc_txt"};
    UIWidget<engine::InputField> addPropInput_{"main_rect/main_func_rect/input_rect/add_prop_pos_rect/add_prop_input"};
    UIWidget<engine::GameObject> addPropBtn_{"main_rect/main_func_rect/input_rect/add_prop_pos_rect/add_prop_btn"};
    UIWidget<engine::Text> addPropBtnDescTxt_{"main_rect/main_func_rect/input_rect/add_prop_pos_rect/add_prop_btn/add_prop_btn_desc_txt"};
    UIWidget<engine::RectTransform> sdkInitDataRect_{"main_rect/main_func_rect/input_rect/sdk_init_data_rect"};
    UIWidget<engine::Text> sdkInitDataShowTxt_{"main_rect/main_func_rect/input_rect/sdk_init_data_rect/sdk_init_data_show_txt"};
    UIWidget<engine::Text> sdkInitDataDescTxt_{"main_rect/main_func_rect/input_rect/sdk_init_data_rect/sdk_init_data_desc_txt"};
    UIWidget<engine::InputField> deviceIdInput_{"main_rect/main_func_rect/input_rect/device_id_input"};
    UIWidget<engine::Text> deviceIdTxt_{"main_rect/main_func_rect/input_rect/device_id_input/device_id_txt"};
    UIWidget<engine::InputField> userIdInput_{"main_rect/main_func_rect/input_rect/user_id_input"};
    UIWidget<engine::RectTransform> timeScalePosRect_{"main_rect/main_func_rect/input_rect/time_scale_pos_rect"};
    UIWidget<engine::Text> timeScaleShowTxt_{"main_rect/main_func_rect/input_rect/time_scale_pos_rect/time_scale_show_txt"};
    UIWidget<engine::Text> timeScaleDescTxt_{"main_rect/main_func_rect/input_rect/time_scale_pos_rect/time_scale_desc_txt"};
    UIWidget<engine::RectTransform> userLevelPosRect_{"main_rect/main_func_rect/input_rect/user_level_pos_rect"};
    UIWidget<engine::Text> userLevelShowTxt_{"main_rect/main_func_rect/input_rect/user_level_pos_rect/user_level_show_txt"};
    UIWidget<engine::RectTransform> levelVarientPosRect_{"main_rect/main_func_rect/input_rect/level_varient_pos_rect"};
    UIWidget<engine::Text> levelVarientShowTxt_{"main_rect/main_func_rect/input_rect/level_varient_pos_rect/level_varient_show_txt"};
    UIWidget<engine::GameObject> fpsBtn_{"main_rect/main_func_rect/funcs_rect/fps_btn"};
    UIWidget<engine::GameObject> fpsFlagGo_{"main_rect/main_func_rect/funcs_rect/fps_btn/bg/fps_flag_go"};
    UIWidget<engine::Text> fpsDescTxt_{"main_rect/main_func_rect/funcs_rect/fps_btn/fps_desc_txt"};
    UIWidget<engine::GameObject> saveDataBtn_{"main_rect/main_func_rect/funcs_rect/save_data_btn"};
    UIWidget<engine::GameObject> saveDataFlagGo_{"main_rect/main_func_rect/funcs_rect/save_data_btn/bg/save_data_flag_go"};
    UIWidget<engine::Text> saveDataDescTxt_{"main_rect/main_func_rect/funcs_rect/save_data_btn/save_data_desc_txt"};
    UIWidget<engine::GameObject> validTimeBtn_{"main_rect/main_func_rect/funcs_rect/valid_time_btn"};
    UIWidget<engine::GameObject> validTimeFlagGo_{"main_rect/main_func_rect/funcs_rect/valid_time_btn/bg/valid_time_flag_go"};
    UIWidget<engine::Text> validTimeDescTxt_{"main_rect/main_func_rect/funcs_rect/valid_time_btn/valid_time_desc_txt"};
    UIWidget<engine::GameObject> enableLogBtn_{"main_rect/main_func_rect/funcs_rect/enable_log_btn"};
    UIWidget<engine::GameObject> enableLogFlagGo_{"main_rect/main_func_rect/funcs_rect/enable_log_btn/bg/enable_log_flag_go"};
    UIWidget<engine::Text> enableLogDescTxt_{"main_rect/main_func_rect/funcs_rect/enable_log_btn/enable_log_desc_txt"};
    UIWidget<engine::GameObject> showLevelVarientBtn_{"main_rect/main_func_rect/funcs_rect/show_level_varient_btn"};
    UIWidget<engine::GameObject> showLevelVarientFlagGo_{"main_rect/main_func_rect/funcs_rect/show_level_varient_btn/bg/show_level_varient_flag_go"};
    UIWidget<engine::GameObject> showSafeAreaBtn_{"main_rect/main_func_rect/funcs_rect/show_safe_area_btn"};
    UIWidget<engine::GameObject> showSafeAreaFlagGo_{"main_rect/main_func_rect/funcs_rect/show_safe_area_btn/bg/show_safe_area_flag_go"};
    UIWidget<engine::GameObject> useServerLevelBtn_{"main_rect/main_func_rect/funcs_rect/use_server_level_btn"};
    UIWidget<engine::GameObject> useServerLevelFlagGo_{"main_rect/main_func_rect/funcs_rect/use_server_level_btn/bg/use_server_level_flag_go"};
    UIWidget<engine::GameObject> adDebugBtn_{"main_rect/main_func_rect/ad_debug_btn"};
    UIWidget<engine::Text> adDebugTxt_{"main_rect/main_func_rect/ad_debug_btn/ad_debug_txt"};
    UIWidget<engine::GameObject> clearDataBtn_{"main_rect/main_func_rect/clear_data_btn"};
    UIWidget<engine::Text> clearDataTxt_{"main_rect/main_func_rect/clear_data_btn/clear_data_txt"};
    UIWidget<engine::RectTransform> onlineParamRect_{"main_rect/online_param_rect"};
    UIWidget<engine::ScrollRect> onlineParamSr_{"main_rect/online_param_rect/online_param_sr"};
    UIWidget<engine::RectTransform> onlineParamContentRect_{"main_rect/online_param_rect/online_param_sr/viewport/online_param_content_rect"};
    UIWidget<engine::RectTransform> popRect_{"pop_rect"};
    UIWidget<engine::RectTransform> popPosRect_{"pop_rect/pop_pos_rect"};
    UIWidget<engine::ScrollRect> popSr_{"pop_rect/pop_pos_rect/pop_sr"};
    UIWidget<engine::RectTransform> popContentRect_{"pop_rect/pop_pos_rect/pop_sr/viewport/pop_content_rect"};
};

}  // namespace game
