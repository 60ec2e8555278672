# Who speaks, and the variables the story reads. The game writes these; STORY.md says when.

int Coins = 60
int TutorialIndex = 0
int AddedCoins = 50
int WishedItemCost = 0
string PlayerName = "Friend"
string gender = "boy"
string StoryEvent = ""
string TargetItem = ""
string WishedItem = ""

# Mona, the town's guide, with a face for each mood.
speaker Guide
  en: Mona
  ar: منى
  picture: dialogue/guide

speaker GuideGlad
  en: Mona
  ar: منى
  picture: dialogue/guide_glad

speaker GuideWonder
  en: Mona
  ar: منى
  picture: dialogue/guide_wonder
