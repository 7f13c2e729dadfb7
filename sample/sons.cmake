# Makes the sound effects of the sample classroom (run by the build with
# cmake -P): the four sounds beside the programs, short plucked-string tunes
# synthesised with sox. Quillhear's spoken words are made by sons_classe.
# Inputs: SOX, DESTINATION (the program folder), TEMPORAIRE.

file(MAKE_DIRECTORY "${TEMPORAIRE}")
set(format -r 22050 -c 1 -b 16)

function(lance)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code ERROR_VARIABLE message)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "Échec de : ${ARGN}\n${message}")
  endif()
endfunction()

# A note: name, length in seconds, then the sox synth arguments.
function(note nom duree)
  lance("${SOX}" -n ${format} "${TEMPORAIRE}/${nom}.wav" synth ${duree} ${ARGN}
        fade 0 ${duree} 0.08)
endfunction()

# Joins notes into a sound effect, normalised to -3 dB.
function(bruitage fichier)
  set(parties)
  foreach(n IN LISTS ARGN)
    list(APPEND parties "${TEMPORAIRE}/${n}.wav")
  endforeach()
  lance("${SOX}" ${parties} ${format} "${DESTINATION}/${fichier}" gain -n -3 pad 0 0.1)
endfunction()

# "juste.wav": a bright rising chime.
note(j1 0.10 pluck C6)
note(j2 0.10 pluck E6)
note(j3 0.40 pluck G6)
bruitage(juste.wav j1 j2 j3)

# "faux.wav": a soft low "bwoo-oop", falling, never harsh.
note(f1 0.16 sine 392 vol 0.8)
note(f2 0.42 sine 330:262 vol 0.8)
bruitage(faux.wav f1 f2)

# "fin.wav": a little fanfare, an arpeggio that rings into a chord.
note(e1 0.12 pluck C5)
note(e2 0.12 pluck E5)
note(e3 0.12 pluck G5)
lance("${SOX}" -n -r 22050 -c 4 -b 16 "${TEMPORAIRE}/accord4.wav"
      synth 1.0 pluck C5 pluck E5 pluck G5 pluck C6 fade 0 1.0 0.5)
lance("${SOX}" "${TEMPORAIRE}/accord4.wav" ${format} "${TEMPORAIRE}/e4.wav" remix -)
bruitage(fin.wav e1 e2 e3 e4)

# "quitter.wav": a gentle falling "au revoir".
note(q1 0.22 pluck G5)
note(q2 0.22 pluck E5)
note(q3 0.75 pluck C5)
bruitage(quitter.wav q1 q2 q3)
