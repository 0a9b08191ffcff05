// ITextFit: what the localization manager asks of a label's TextFitRect after setting its text:
// refit the label's rect to the new text. TextFitRect lives with the UI toolkit; the core only
// sees this interface, so it needs no link to the toolkit.
#pragma once

namespace game {

class ITextFit {
public:
    virtual void FitToText() = 0;

protected:
    ITextFit() = default;
    ITextFit(const ITextFit&) = default;
    ITextFit& operator=(const ITextFit&) = default;
    virtual ~ITextFit() = default;
};

}  // namespace game
