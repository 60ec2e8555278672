# Blocks the game plays at any time, and the days after the tutorial.

block LaterDay
  run Morning
  if TutorialIndex != 20
    goto Graduation
  end
end

# Played at every coin donation; it moves the tutorial only at its giving steps.
block DonationFinished
  if TutorialIndex == 11
    call GoToNextTutorialIndex
    call HideTutorialArrow(2)
    say GuideGlad
      en: Thank you for giving! Your coins will help someone who needs them.
      ar: شكرًا على عطائك! نقودك ستساعد من يحتاج إليها.
      ar-girl: شكرًا على عطائكِ! نقودكِ ستساعد من يحتاج إليها.
  elif StoryEvent == "10" and TutorialIndex >= 15
    call GoToNextTutorialIndex
    call HideTutorialArrow(2)
    say GuideGlad
      en: What a big heart you have! That was your last task.
      ar: ما أكبر قلبك! كانت هذه مهمّتك الأخيرة.
      ar-girl: ما أكبر قلبكِ! كانت هذه مهمّتكِ الأخيرة.
    goto Graduation
  else
    say GuideGlad
      en: Thank you for giving!
      ar: شكرًا على عطائك!
      ar-girl: شكرًا على عطائكِ!
  end
end

block JuiceComeNextDay
  say Guide
    en: The juice shop has closed for today. Come back tomorrow!
    ar: أغلق محل العصير أبوابه اليوم. عد إليه غدًا!
    ar-girl: أغلق محل العصير أبوابه اليوم. عودي إليه غدًا!
  run OfferTomorrow
end

block RecycleComeNextDay
  say Guide
    en: The recycling booth has closed for today. Come back tomorrow!
    ar: أغلق كشك إعادة التدوير أبوابه اليوم. عد إليه غدًا!
    ar-girl: أغلق كشك إعادة التدوير أبوابه اليوم. عودي إليه غدًا!
  run OfferTomorrow
end

# Once the tutorial is over, a child may sleep until the booths open again.
block OfferTomorrow
  if TutorialIndex == 20
    say GuideWonder
      en: Shall we go home and sleep until tomorrow?
      ar: هل نعود إلى البيت وننام حتى الغد؟
    menu
      option SleepUntilTomorrow
        en: Yes, good night!
        ar: نعم، تصبحون على خير!
      option StayAwake
        en: Not yet.
        ar: ليس الآن.
    end
  end
end

block SleepUntilTomorrow
  call ForceGoNextDay
end

block StayAwake
  say GuideGlad
    en: All right! There is still a lot to do today.
    ar: حسنًا! ما زال في اليوم الكثير لنفعله.
end
