#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"

namespace kt {

class Flowchart;
class Label;
struct DemoText;

// The screen shown until the town exists: bilingual labels, a dial filling over the day, a
// button that counts taps, and a gift to drag into a jar. Builds its objects when created.
class DemoScreen : public Component {
 public:
  bool IsArabic() const { return arabic_; }
  void SetArabic(bool arabic);
  int Taps() const { return taps_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  struct Placed {
    GameObject* object;
    float englishX;
  };
  GameObject& Place(GameObject& parent, const std::string& name, Vec2 center, Vec2 size);
  Label& AddLabel(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, float fontSize);
  GameObject& AddButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, unsigned color);
  void Refresh();
  const DemoText& Text() const;
  void PlaySound(const char* name);
  void ConnectStory();

  Flowchart* story_ = nullptr;
  bool unlocked_ = false;
  bool arabic_ = false;
  int taps_ = 0;
  bool dropped_ = false;
  std::vector<Placed> placed_;
  std::vector<Subscription> subscriptions_;
  Label* title_ = nullptr;
  Label* taps_label_ = nullptr;
  Label* tap_button_label_ = nullptr;
  Label* hint_ = nullptr;
  Label* caption_ = nullptr;
  Label* language_label_ = nullptr;
  Label* story_label_ = nullptr;
};

}  // namespace kt
