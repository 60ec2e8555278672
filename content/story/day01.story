# Day 1: what we need and what we wish for; the market, the gift shop and home.

block GameStart
  call UnlockNextBuilding
  if PlayerName == ""
    say GuideGlad
      en: Hello, my friend! I am Mona. Welcome to Kind Town!
      ar: مرحبًا يا صديقي! أنا منى. أهلًا بك في مدينة اللطف!
      ar-girl: مرحبًا يا صديقتي! أنا منى. أهلًا بكِ في مدينة اللطف!
  else
    say GuideGlad
      en: Hello, {PlayerName}! I am Mona. Welcome to Kind Town!
      ar: مرحبًا يا {PlayerName}! أنا منى. أهلًا بك في مدينة اللطف!
      ar-girl: مرحبًا يا {PlayerName}! أنا منى. أهلًا بكِ في مدينة اللطف!
  end
  say Guide
    en: You have {Coins} coins. Coins buy what you need, and you can save some for what you wish for.
    ar: معك {Coins} جنيه. بالنقود تشتري ما تحتاج إليه، ويمكنك أن تدّخر بعضها لما تتمنّاه.
    ar-girl: معكِ {Coins} جنيه. بالنقود تشترين ما تحتاجين إليه، ويمكنكِ أن تدّخري بعضها لما تتمنّينه.
  say GuideWonder
    en: A need is something we cannot do without, like food. A want is something nice to have, like a toy.
    ar: الحاجة شيء لا نستغني عنه، مثل الطعام. والرغبة شيء جميل نحبّه، مثل اللعبة.
  call ShowTutorialArrow(0)
  say Guide
    en: Let's start with a need. Follow the arrow and tap the market!
    ar: لنبدأ بحاجة من حاجاتنا. اتبع السهم واضغط على السوق!
    ar-girl: لنبدأ بحاجة من حاجاتنا. اتبعي السهم واضغطي على السوق!
end

block Market
  call HideTutorialArrow(0)
  say Guide
    en: This is the market. Here you buy the things you need every day.
    ar: هذا هو السوق. هنا تشتري ما تحتاج إليه كل يوم.
    ar-girl: هذا هو السوق. هنا تشترين ما تحتاجين إليه كل يوم.
  say GuideWonder
    en: Are you hungry? Food is a need. Choose something to eat and buy it.
    ar: هل أنت جائع؟ الطعام حاجة. اختر شيئًا تأكله واشترِه.
    ar-girl: هل أنتِ جائعة؟ الطعام حاجة. اختاري شيئًا تأكلينه واشتريه.
end

block BoughtItem
  call UnlockNextBuilding
  if TargetItem == ""
    say GuideGlad
      en: Well done! You bought what you needed.
      ar: أحسنت! اشتريت ما تحتاج إليه.
      ar-girl: أحسنتِ! اشتريتِ ما تحتاجين إليه.
  else
    say GuideGlad
      en: Well done! You bought: {TargetItem}.
      ar: أحسنت! اشتريت ما تحتاج إليه.
      ar-girl: أحسنتِ! اشتريتِ ما تحتاجين إليه.
  end
  say Guide
    en: Now you have {Coins} coins left. Spend wisely, and keep some for later.
    ar: بقي معك {Coins} جنيه. أنفق بحكمة، واحتفظ ببعض النقود لوقت لاحق.
    ar-girl: بقي معكِ {Coins} جنيه. أنفقي بحكمة، واحتفظي ببعض النقود لوقت لاحق.
  call ShowTutorialArrow(3)
  say Guide
    en: Close the market, then follow the arrow to the gift shop.
    ar: أغلق السوق، ثم اتبع السهم إلى متجر الهدايا.
    ar-girl: أغلقي السوق، ثم اتبعي السهم إلى متجر الهدايا.
end

block GiftShop
  call HideTutorialArrow(3)
  call SetWishedItem("GiftShop", "Giftshop_Doll")
  say Guide
    en: This is the gift shop. Gifts are wants: nice things we wish for.
    ar: هذا متجر الهدايا. الهدايا رغبات: أشياء جميلة نتمنّاها.
  if WishedItem == "Giftshop_Doll"
    say GuideWonder
      en: Look at this doll! It costs {WishedItemCost} coins. That is a lot of coins.
      ar: انظر إلى هذه الدمية! ثمنها {WishedItemCost} جنيه. هذا مبلغ كبير.
      ar-girl: انظري إلى هذه الدمية! ثمنها {WishedItemCost} جنيه. هذا مبلغ كبير.
  else
    say GuideWonder
      en: Look at this gift! It costs {WishedItemCost} coins. That is a lot of coins.
      ar: انظر إلى هذه الهدية! ثمنها {WishedItemCost} جنيه. هذا مبلغ كبير.
      ar-girl: انظري إلى هذه الهدية! ثمنها {WishedItemCost} جنيه. هذا مبلغ كبير.
  end
  say Guide
    en: Put a few coins in your saving jar every day. Little by little, it fills up, and your wish comes true!
    ar: ضع بعض النقود في حصّالتك كل يوم. شيئًا فشيئًا تمتلئ، فتتحقّق أمنيتك!
    ar-girl: ضعي بعض النقود في حصّالتكِ كل يوم. شيئًا فشيئًا تمتلئ، فتتحقّق أمنيتكِ!
  say Guide
    en: When you are ready, close the shop.
    ar: عندما تنتهي، أغلق المتجر.
    ar-girl: عندما تنتهين، أغلقي المتجر.
end

block ClosePanel
  call UnlockNextBuilding
  call HousesTutorialHelper.TurnHousesTutorialOn
  say Guide
    en: Look! This is your family's house.
    ar: انظر! هذا بيت عائلتك.
    ar-girl: انظري! هذا بيت عائلتكِ.
  say Guide
    en: Home is where we rest and share. When the sun goes down, the day ends and you sleep at home.
    ar: البيت مكان الراحة والمحبّة. عندما تغيب الشمس ينتهي اليوم وتنام في البيت.
    ar-girl: البيت مكان الراحة والمحبّة. عندما تغيب الشمس ينتهي اليوم وتنامين في البيت.
  say GuideGlad
    en: Every morning you get pocket money. And tomorrow a new place opens: the juice shop!
    ar: كل صباح تحصل على مصروفك. وغدًا يُفتح مكان جديد: محل العصير!
    ar-girl: كل صباح تحصلين على مصروفكِ. وغدًا يُفتح مكان جديد: محل العصير!
  call HousesTutorialHelper.TurnHousesTutorialOFF
  call FinishedHouses
  say GuideGlad
    en: Enjoy the rest of your day. See you in the morning!
    ar: استمتع ببقية يومك. أراك في الصباح!
    ar-girl: استمتعي ببقية يومكِ. أراكِ في الصباح!
end
