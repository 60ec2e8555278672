# Days 4 to 6: a clean town, giving, a quiz.

block Day4
  run Morning
  call ShowTutorialArrow(5)
  say GuideWonder
    en: Where does rubbish go? To the recycling booth! Sort it and keep our town clean.
    ar: أين تذهب القمامة؟ إلى كشك إعادة التدوير! افرزها لتبقى مدينتنا نظيفة.
    ar-girl: أين تذهب القمامة؟ إلى كشك إعادة التدوير! افرزيها لتبقى مدينتنا نظيفة.
end

block Day5
  run Morning
  call UnlockDonation
  call ShowTutorialArrow(2)
  say Guide
    en: Today is a day for giving. At the community centre you can give coins to help others.
    ar: اليوم يوم للعطاء. في مركز خدمة المجتمع يمكنك أن تتبرّع بالنقود لتساعد غيرك.
    ar-girl: اليوم يوم للعطاء. في مركز خدمة المجتمع يمكنكِ أن تتبرّعي بالنقود لتساعدي غيركِ.
  say GuideWonder
    en: Even a few coins can help. Giving makes our hearts big.
    ar: حتى القليل من النقود يساعد. العطاء يجعل قلوبنا كبيرة.
end

block Day6
  run Morning
  if TutorialIndex <= 13
    call ShowTutorialArrow(1)
    say Guide
      en: The school has a new quiz for you. You have a joy star to spend on it. Follow the arrow!
      ar: في المدرسة مسابقة جديدة لك، ومعك نجمة فرح تدفعها لها. اتبع السهم!
      ar-girl: في المدرسة مسابقة جديدة لكِ، ومعكِ نجمة فرح تدفعينها لها. اتبعي السهم!
  end
end

block QuizFinishedCorrect
  run QuizDayStep
  say GuideGlad
    en: Every answer right! You are a real thinker.
    ar: كل إجاباتك صحيحة! أنت مفكّر رائع.
    ar-girl: كل إجاباتكِ صحيحة! أنتِ مفكّرة رائعة.
end

block QuizFinishedWrong
  run QuizDayStep
  say Guide
    en: Good try! Mistakes help us learn. You can try again another time.
    ar: محاولة جيدة! الأخطاء تساعدنا على التعلّم. يمكنك أن تحاول مرة أخرى.
    ar-girl: محاولة جيدة! الأخطاء تساعدنا على التعلّم. يمكنكِ أن تحاولي مرة أخرى.
end

# The quiz of day 6 lets the day end.
block QuizDayStep
  if StoryEvent == "6" and TutorialIndex <= 13
    call SetTutorialIndex(13)
    call GoToNextTutorialIndex
    call HideTutorialArrow(1)
  end
end
