/*
 * Supplies the demo screen's words from two tables, each built on the first call and then shared
 * by reference for the rest of the program.
 */
#include "app/demo/DemoText.h"

namespace kt {

const DemoText& DemoText::English() {
  // Strings fill the members by position, so both tables must follow the declaration order; a
  // swapped pair still compiles.
  static const DemoText text{"Welcome to Kind Town!",
                             "You tapped {0} times",
                             "Tap me",
                             "Drag the gift into the jar",
                             "Thank you! The gift is in the jar",
                             "The day goes by",
                             "العربية",
                             "Story",
                             "The story opened a new building!"};
  return text;
}

const DemoText& DemoText::Arabic() {
  static const DemoText text{
      "أهلًا بك في مدينة اللطف!",    "لقد ضغطت {0} مرات", "اضغط هنا", "اسحب الهدية إلى الحصالة",
      "شكرًا لك! الهدية في الحصالة", "النهار يمضي",       "English",  "القصة",
      "فتحت القصة مبنى جديدًا!"};
  return text;
}

}  // namespace kt
