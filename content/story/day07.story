# Days 7 to 10: caring for animals, days of one's own, and the big gift.

block Day7
  run Morning
  call UnlockAnimal
  if TutorialIndex <= 14
    call ShowTutorialArrow(2)
    say GuideWonder
      en: The animal shelter needs a friend today. Go to the community centre and stroke a pet!
      ar: دار الحيوانات تحتاج اليوم إلى صديق. اذهب إلى مركز خدمة المجتمع وداعب حيوانًا أليفًا!
      ar-girl: دار الحيوانات تحتاج اليوم إلى صديقة. اذهبي إلى مركز خدمة المجتمع وداعبي حيوانًا أليفًا!
  end
end

# The animal game runs this block each time a pet has been stroked.
block AnimalPatted
  call OnAnimalPattingFinish
  call HideTutorialArrow(2)
  say GuideGlad
    en: The pet loves you! Being gentle with animals is a kind of kindness too.
    ar: الحيوان الأليف يحبّك! الرفق بالحيوان نوع من اللطف أيضًا.
    ar-girl: الحيوان الأليف يحبّكِ! الرفق بالحيوان نوع من اللطف أيضًا.
end

block Day8
  run Morning
  say Guide
    en: How is your saving jar? A wish comes true little by little.
    ar: كيف حال حصّالتك؟ الأمنية تتحقّق شيئًا فشيئًا.
    ar-girl: كيف حال حصّالتكِ؟ الأمنية تتحقّق شيئًا فشيئًا.
end

block Day9
  run Morning
  say GuideWonder
    en: Needs first, then wants. What do you need today?
    ar: الحاجات أولًا ثم الرغبات. ماذا تحتاج اليوم؟
    ar-girl: الحاجات أولًا ثم الرغبات. ماذا تحتاجين اليوم؟
end

block Day10
  call UnlockDonation
  if TutorialIndex >= 16
    goto Graduation
  end
  run Morning
  call ShowTutorialArrow(2)
  say Guide
    en: Today is a special day. One last kind act: give some coins at the community centre.
    ar: اليوم يوم مميّز. بقي عمل لطيف أخير: تبرّع ببعض النقود في مركز خدمة المجتمع.
    ar-girl: اليوم يوم مميّز. بقي عمل لطيف أخير: تبرّعي ببعض النقود في مركز خدمة المجتمع.
end

block Graduation
  call TutorialFinish
  call UnlockEveryBuilding
  say GuideGlad
    en: You have learned to buy, to save, to spend wisely, to give and to help!
    ar: لقد تعلّمت أن تشتري وتدّخر وتنفق بحكمة وتعطي وتساعد!
    ar-girl: لقد تعلّمتِ أن تشتري وتدّخري وتنفقي بحكمة وتعطي وتساعدي!
  if PlayerName != ""
    say GuideGlad
      en: I am so proud of you, {PlayerName}!
      ar: أنا فخورة بك يا {PlayerName}!
      ar-girl: أنا فخورة بكِ يا {PlayerName}!
  end
  say Guide
    en: The whole town is yours now. Play, save for your wishes, and be kind every day!
    ar: المدينة كلها لك الآن. العب وادّخر لأمنياتك وكن لطيفًا كل يوم!
    ar-girl: المدينة كلها لكِ الآن. العبي وادّخري لأمنياتكِ وكوني لطيفة كل يوم!
end
