block AÃ(
  say
    en: x
