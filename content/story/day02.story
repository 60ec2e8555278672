# Day 2: a treat at the juice shop, and choosing how much of it to pay for.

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
    en: Welcome to the juice shop! Here you make your own fresh juice.
    ar: أهلًا بك في محل العصير! هنا تصنع عصيرك الطازج بنفسك.
    ar-girl: أهلًا بكِ في محل العصير! هنا تصنعين عصيركِ الطازج بنفسكِ.
  say GuideWonder
    en: Every fruit costs coins. Put one, two or three in the blender: you choose how much to spend.
    ar: كل فاكهة لها ثمن. ضع واحدة أو اثنتين أو ثلاثًا في الخلّاط: أنت تختار كم تنفق.
    ar-girl: كل فاكهة لها ثمن. ضعي واحدة أو اثنتين أو ثلاثًا في الخلّاط: أنتِ تختارين كم تنفقين.
end

block JuiceDone
  call DelayedFoodBankTutorial
  say GuideGlad
    en: Yummy! You did a great job.
    ar: لذيذ! لقد أتقنت عملك.
    ar-girl: لذيذ! لقد أتقنتِ عملكِ.
  say Guide
    en: A small treat now and then brings joy. Spend a little, and save the rest for your wish.
    ar: متعة صغيرة من وقت لآخر تُسعدنا. أنفق قليلًا، وادّخر الباقي لأمنيتك.
    ar-girl: متعة صغيرة من وقت لآخر تُسعدنا. أنفقي قليلًا، وادّخري الباقي لأمنيتكِ.
  say GuideWonder
    en: Wait... I think someone in our town needs help. I will tell you in a moment!
    ar: انتظر... أظن أن أحدًا في مدينتنا يحتاج إلى المساعدة. سأخبرك بعد لحظة!
    ar-girl: انتظري... أظن أن أحدًا في مدينتنا يحتاج إلى المساعدة. سأخبركِ بعد لحظة!
end
