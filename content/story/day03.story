# Day 3: helping at the food bank (it may begin on day 2, after the juice), then school.

block Day3
  run Morning
  if TutorialIndex == 8 or TutorialIndex == 9
    call ShowTutorialArrow(2)
  elif TutorialIndex == 10
    call ShowTutorialArrow(1)
  end
  if TutorialIndex <= 10
    say GuideWonder
      en: Today is a day for helping others, and for learning something new.
      ar: اليوم يوم لمساعدة الآخرين، ولتعلّم شيء جديد.
  end
  if TutorialIndex == 10
    say Guide
      en: The school is open now. Follow the arrow!
      ar: المدرسة مفتوحة الآن. اتبع السهم!
      ar-girl: المدرسة مفتوحة الآن. اتبعي السهم!
  end
end

block FoodBank
  call UnlockNextBuilding
  call UnlockNextBuilding
  call UnlockNextBuilding
  call UnlockFoodBank
  call ShowTutorialArrow(2)
  say GuideWonder
    en: Some families in our town do not have enough food today.
    ar: بعض العائلات في مدينتنا ليس عندها طعام يكفيها اليوم.
  say Guide
    en: The food bank needs helpers. Follow the arrow to the community centre!
    ar: بنك الطعام يحتاج إلى من يساعده. اتبع السهم إلى مركز خدمة المجتمع!
    ar-girl: بنك الطعام يحتاج إلى من يساعده. اتبعي السهم إلى مركز خدمة المجتمع!
end

block FoodBankOpen
  call HideTutorialArrow(2)
  say Guide
    en: This is the food bank. We fill the shelves for families who need food.
    ar: هذا بنك الطعام. نملأ الرفوف للعائلات التي تحتاج إلى الطعام.
  call ShowTutorialArrow(1)
  say Guide
    en: Put each box on the right shelf. Afterwards, the arrow shows you the way to school.
    ar: ضع كل صندوق على الرفّ المناسب. وبعد ذلك يدلّك السهم على طريق المدرسة.
    ar-girl: ضعي كل صندوق على الرفّ المناسب. وبعد ذلك يدلّكِ السهم على طريق المدرسة.
end

block FoodBankFinished
  say GuideGlad
    en: Thank you! Tonight many families will have dinner, because you helped.
    ar: شكرًا لك! الليلة ستتعشّى عائلات كثيرة بفضل مساعدتك.
    ar-girl: شكرًا لكِ! الليلة ستتعشّى عائلات كثيرة بفضل مساعدتكِ.
  say Guide
    en: Helping others makes the whole town happy. Now follow the arrow to the school.
    ar: مساعدة الآخرين تُسعد المدينة كلها. والآن اتبع السهم إلى المدرسة.
    ar-girl: مساعدة الآخرين تُسعد المدينة كلها. والآن اتبعي السهم إلى المدرسة.
end

block QuizOpen
  call HideTutorialArrow(1)
  say Guide
    en: Welcome to the school! Here you answer questions and learn new things.
    ar: أهلًا بك في المدرسة! هنا تجيب عن الأسئلة وتتعلّم أشياء جديدة.
    ar-girl: أهلًا بكِ في المدرسة! هنا تجيبين عن الأسئلة وتتعلّمين أشياء جديدة.
  say GuideWonder
    en: Choose a topic. Every right answer gives you coins. Do your best!
    ar: اختر موضوعًا. كل إجابة صحيحة تمنحك نقودًا. ابذل جهدك!
    ar-girl: اختاري موضوعًا. كل إجابة صحيحة تمنحكِ نقودًا. ابذلي جهدكِ!
end
