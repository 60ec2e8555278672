# Day 2: earning by working at the juice shop.

block Day2
  run Morning
  if TutorialIndex <= 5
    call ShowTutorialArrow(4)
    say Guide
      en: The juice shop is open today. Follow the arrow and let's go to work!
      ar: محل العصير مفتوح اليوم. اتبع السهم، هيا بنا إلى العمل!
      ar-girl: محل العصير مفتوح اليوم. اتبعي السهم، هيا بنا إلى العمل!
  end
end

block JuiceShop
  call HideTutorialArrow(4)
  say Guide
    en: Welcome to the juice shop! Here you can work and earn coins.
    ar: أهلًا بك في محل العصير! هنا يمكنك أن تعمل وتكسب النقود.
    ar-girl: أهلًا بكِ في محل العصير! هنا يمكنكِ أن تعملي وتكسبي النقود.
  say GuideWonder
    en: Put fruit in the blender and make fresh juice. Grown-ups work to earn the money they spend.
    ar: ضع الفاكهة في الخلّاط واصنع عصيرًا طازجًا. الكبار يعملون ليكسبوا ما ينفقونه.
    ar-girl: ضعي الفاكهة في الخلّاط واصنعي عصيرًا طازجًا. الكبار يعملون ليكسبوا ما ينفقونه.
end

block JuiceDone
  call DelayedFoodBankTutorial
  say GuideGlad
    en: Yummy! You did a great job.
    ar: لذيذ! لقد أتقنت عملك.
    ar-girl: لذيذ! لقد أتقنتِ عملكِ.
  say Guide
    en: Coins you earn by working are precious. Saving some of them brings your wish closer.
    ar: النقود التي تكسبها بعملك ثمينة. وادّخار بعضها يقرّبك من أمنيتك.
    ar-girl: النقود التي تكسبينها بعملكِ ثمينة. وادّخار بعضها يقرّبكِ من أمنيتكِ.
  say GuideWonder
    en: Wait... I think someone in our town needs help. I will tell you in a moment!
    ar: انتظر... أظن أن أحدًا في مدينتنا يحتاج إلى المساعدة. سأخبرك بعد لحظة!
    ar-girl: انتظري... أظن أن أحدًا في مدينتنا يحتاج إلى المساعدة. سأخبركِ بعد لحظة!
end
