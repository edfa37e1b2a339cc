#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class GlobalDatas;
class LayoutElement;
class Slider;
class Text;

// A two-valued option row on a slider, with a fixed text per value and a dependent row shown
// only while one of the values is chosen. Each row names its field of the settings, that value
// and its texts.
class DependentOptionRow : public Component {
public:
    Weak<Text> descText;          // editor
    Weak<Slider> slider;          // editor
    Weak<LayoutElement> option1;  // editor: the dependent row, hidden in the scene

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OptionsDependance(float value);
    void UpdateDescText();

protected:
    void SetCurrentOption(float value);

private:
    virtual int Stored(const GlobalDatas& datas) const = 0;
    virtual void Store(GlobalDatas& datas, int value) const = 0;
    virtual int ValueShowingDependentRow() const = 0;
    virtual std::string TextOf(int value) const = 0;

    void CheckForDisplayOption();

    ListenerId optionListener_;
    ListenerId dependanceListener_;
};

}  // namespace tf
