#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace kt {

class Image;

// One of the journal's two tabs. The tab in front shows activeSprite and cannot be pressed
// again; the other shows passiveSprite and can. The tabs sit on either side of the page frame
// among their siblings, so the one in front is drawn over the frame and the other under it.
class ActivityTabButton : public Component {
 public:
  std::string activeSprite;
  std::string passiveSprite;
  // Its own object's button unless set.
  Ref<Button> Btn;
  Ref<Button> otherBtn;
  // The picture its image had when it was created.
  std::string initialImage;

  // This tab to the front: its image active, the other tab's image passive.
  void SetImage(Image& image);
  // Draw order: this tab over the frame, the other under it.
  void ResetSiblings();
  void ResetImage();

 protected:
  void OnCreated() override;

 private:
  Image* OwnImage() const;
};

}  // namespace kt
