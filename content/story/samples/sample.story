# A short sample of the story format (see ../FORMAT.md): a greeting with a choice and a day
# story that branches on the day and the tutorial's step. It is played together with
# ../language.story, which holds the language blocks.

int Coins = 0
int TutorialIndex = 0
string PlayerName = "Friend"
string gender = "boy"
string StoryEvent = "1"

# How often the child said "not yet"; only the story uses it.
int TimesAsked = 0

speaker Guide
  en: Mona
  ar: منى
  picture: dialogue/guide

speaker Player
  en: {PlayerName}
  ar: {PlayerName}

block GameStart
  say Guide
    en: Hello, {PlayerName}! Welcome to Kind Town.
    ar: مرحبًا يا {PlayerName}! أهلًا بك في مدينة اللطف.
    ar-girl: مرحبًا يا {PlayerName}! أهلًا بكِ في مدينة اللطف.
  say Guide
    en: You have {Coins} coins to spend. Shall we visit the market?
    ar: لديك {Coins} من العملات. هل نزور السوق؟
  menu
    option GoToMarket
      en: Yes, let's go!
      ar: نعم، هيا بنا!
    option NotYet
      en: Not yet.
      ar: ليس الآن.
  end
end

block GoToMarket
  call UnlockNextBuilding
  say Guide
    en: The market is open now. Tap it to walk there.
    ar: السوق مفتوح الآن. اضغط عليه لتمشي إليه.
    ar-girl: السوق مفتوح الآن. اضغطي عليه لتمشي إليه.
  say Player
    en: Thank you, Mona!
    ar: شكرًا يا منى!
end

block NotYet
  set TimesAsked += 1
  say Guide
    en: That's fine. I will wait for you here.
    ar: لا بأس. سأنتظرك هنا.
    ar-girl: لا بأس. سأنتظركِ هنا.
  wait 1.5
  if TimesAsked >= 2
    say Guide
      en: Let me open the market for you anyway.
      ar: سأفتح لك السوق على كل حال.
    goto GoToMarket
  end
  goto GameStart
end

block StartStory
  if StoryEvent == "1"
    run GameStart
  elif StoryEvent == "2" and TutorialIndex >= 5
    say Guide
      en: A new day! The juice shop is waiting for you.
      ar: يوم جديد! محل العصير ينتظرك.
      ar-girl: يوم جديد! محل العصير ينتظركِ.
    call SetTutorialIndex(6)
  else
    say Guide
      en: Good morning, {PlayerName}! Day {StoryEvent} begins.
      ar: صباح الخير يا {PlayerName}! يبدأ اليوم {StoryEvent}.
  end
end

block FinishTutorial
  say Guide
    en: You know the whole town now. Have fun, and be kind!
    ar: أنت تعرف المدينة كلها الآن. استمتع، وكن لطيفًا!
    ar-girl: أنتِ تعرفين المدينة كلها الآن. استمتعي، وكوني لطيفة!
  call FinishedHouses
  stop
end
