// What a player does on the game's screens, read from a dump line: shared by the browser tests
// and by the stub's recorder, which plays the native game the same way.

export const MENU = 'scenes/menu.json';
export const GAMEPLAY = 'scenes/gameplay.json';

export function objectsByPath(dump) {
  const map = new Map();
  for (const o of dump.objects ?? []) map.set(o.path, o);
  return map;
}

export function visible(dump, path) {
  const o = objectsByPath(dump).get(path);
  return Boolean(o && o.visible);
}

// The session controller's state ({night, guest, tutorialPassed, ...}), or null off the gameplay.
export function session(dump) {
  const o = objectsByPath(dump).get('Gameplay/GamePlayController');
  for (const c of o?.components ?? []) {
    if (c.type === 'GamePlayController' && c.state) return c.state;
  }
  return null;
}

const refPath = (ref) => String(ref).replace(/^@\//, '');

// The guided night's steps as the layout authors them: [{button, hints}], from the tutorial's
// component in the dump.
export function tutorialSteps(dump) {
  const o = objectsByPath(dump).get('Gameplay/Tutor');
  for (const c of o?.components ?? []) {
    if (c.type === 'Tutorial' && Array.isArray(c.Iterations)) {
      return c.Iterations.map((step) => ({
        button: refPath((step.Buttons ?? [])[0] ?? ''),
        hints: (step.TutorObjects ?? []).map(refPath),
      }));
    }
  }
  return [];
}

// The index of the step whose hint shows, or -1.
export function shownStep(dump) {
  return tutorialSteps(dump).findIndex((s) => s.hints.some((h) => visible(dump, h)));
}

// The next tap of the guided night: through a visiting character's lines, then the button of
// the step whose hint shows. Null when there is nothing to tap yet (wait and look again).
export function nextTutorialTap(dump) {
  if (dump.scene !== GAMEPLAY) return null;
  if (visible(dump, 'Gameplay/CharacterPanel')) return 'Gameplay/CharacterPanel';
  const step = tutorialSteps(dump)[shownStep(dump)];
  if (step && visible(dump, step.button)) return step.button;
  return null;
}
